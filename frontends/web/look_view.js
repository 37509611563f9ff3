// The picture as the viewer sees it, in the chosen look: canvas#screen keeps the exact 320x200
// frame, and this draws it over the same box with WebGL at the box's real pixel size. The looks
// are the front ends' own (frontends/core/look_sharp.h, look_vga.h): `sharp` covers the source
// by area, so every pixel keeps a solid core and only the one target pixel an edge crosses is a
// blend; `vga` adds the monitor's 400 scan lines and the glow of its soft spot; `pixels` is nearest
// pixels. Without WebGL the canvas itself is shown, in nearest pixels, as before.
(function () {
  "use strict";
  const screen = document.getElementById("screen");
  const view = document.createElement("canvas");
  view.id = "view";
  view.setAttribute("aria-hidden", "true");
  const gl = view.getContext("webgl", {alpha: false, antialias: false, preserveDrawingBuffer: false});
  if (!gl) return;

  // Every constant of the vga look, as in look_vga.h.
  const kVga = {lineDepth: 0.30, glowAtEdge: 0.5, rowReach: 0.25, columnReach: 0.125, linesPerRow: 2,
                targetRowsPerLine: 2};

  const vertexSource = `
    attribute vec2 corner;
    varying vec2 at;  // the target position, in target pixels from the top left
    uniform vec2 target;
    void main() {
      at = vec2(corner.x, 1.0 - corner.y) * target;
      gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
    }`;
  const fragmentSource = `
    precision highp float;
    varying vec2 at;
    uniform sampler2D frame;
    uniform vec2 source;   // 320, 200
    uniform vec2 target;   // the drawing buffer's size
    uniform int look;      // 0 pixels, 1 sharp, 2 vga
    uniform float lines;   // scan lines per source row (vga)

    vec3 texel(vec2 p) { return texture2D(frame, (p + 0.5) / source).rgb; }

    // sharp on one axis: the target pixel [t, t + 1) covers source [t n/N, (t+1) n/N); returns the
    // pixel p it starts in and the share of the next pixel p + 1.
    vec2 sharpAxis(float t, float n, float N) {
      float from = t * n / N;
      float to = (t + 1.0) * n / N;
      float p = floor(from);
      float edge = p + 1.0;
      if (N < n) return vec2(floor((t + 0.5) * n / N), 0.0);  // smaller than the source: nearest
      if (to <= edge || edge >= n) return vec2(p, 0.0);
      return vec2(p, (to - edge) / (to - from));
    }

    // vga on one axis at source coordinate u: p, its neighbour's offset, and the neighbour's glow.
    vec3 glow(float u, float n, float reach) {
      float p = floor(u);
      float f = u - p;
      float e = min(f, 1.0 - f);
      float side = f < 0.5 ? -1.0 : 1.0;
      float q = p + side;
      float g = (q < 0.0 || q >= n) ? 0.0 : ${kVga.glowAtEdge.toFixed(4)} * max(0.0, 1.0 - e / reach);
      return vec3(p, side, g);
    }

    void main() {
      vec2 t = floor(at);
      if (look == 0) {
        gl_FragColor = vec4(texel(floor((t + 0.5) * source / target)), 1.0);
        return;
      }
      if (look == 1) {
        vec2 x = sharpAxis(t.x, source.x, target.x);
        vec2 y = sharpAxis(t.y, source.y, target.y);
        vec3 top = mix(texel(vec2(x.x, y.x)), texel(vec2(min(x.x + 1.0, source.x - 1.0), y.x)), x.y);
        vec3 bottom = mix(texel(vec2(x.x, min(y.x + 1.0, source.y - 1.0))),
                          texel(vec2(min(x.x + 1.0, source.x - 1.0), min(y.x + 1.0, source.y - 1.0))), x.y);
        gl_FragColor = vec4(mix(top, bottom, y.y), 1.0);
        return;
      }
      vec2 u = (t + 0.5) * source / target;
      vec3 cx = glow(u.x, source.x, ${kVga.columnReach.toFixed(4)});
      vec3 cy = glow(u.y, source.y, ${kVga.rowReach.toFixed(4)});
      float phase = fract(lines * u.y);
      float c = cos(3.14159265 * phase);
      float beam = 1.0 - ${kVga.lineDepth.toFixed(4)} * c * c;
      vec3 own = mix(texel(vec2(cx.x, cy.x)), texel(vec2(cx.x + cx.y, cy.x)), cx.z);
      vec3 other = mix(texel(vec2(cx.x, cy.x + cy.y)), texel(vec2(cx.x + cx.y, cy.x + cy.y)), cx.z);
      gl_FragColor = vec4(beam * mix(own, other, cy.z), 1.0);
    }`;

  function compile(type, source) {
    const shader = gl.createShader(type);
    gl.shaderSource(shader, source);
    gl.compileShader(shader);
    return shader;
  }
  const program = gl.createProgram();
  gl.attachShader(program, compile(gl.VERTEX_SHADER, vertexSource));
  gl.attachShader(program, compile(gl.FRAGMENT_SHADER, fragmentSource));
  gl.linkProgram(program);
  if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return;
  gl.useProgram(program);

  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([0, 0, 1, 0, 0, 1, 1, 1]), gl.STATIC_DRAW);
  const corner = gl.getAttribLocation(program, "corner");
  gl.enableVertexAttribArray(corner);
  gl.vertexAttribPointer(corner, 2, gl.FLOAT, false, 0, 0);

  gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
  for (const [name, value] of [[gl.TEXTURE_MIN_FILTER, gl.NEAREST], [gl.TEXTURE_MAG_FILTER, gl.NEAREST],
                               [gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE], [gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE]]) {
    gl.texParameteri(gl.TEXTURE_2D, name, value);
  }
  const where = (name) => gl.getUniformLocation(program, name);
  gl.uniform2f(where("source"), screen.width, screen.height);
  const kLooks = {pixels: 0, sharp: 1, vga: 2};

  screen.insertAdjacentElement("afterend", view);
  document.body.classList.add("view");

  let frameSeen = -1;
  let sizeSeen = "";
  let lookSeen = "";
  // Drawn at the display's refreshes, and only when something changed: a new frame on the
  // canvas, a new size or a new look.
  function draw() {
    requestAnimationFrame(draw);
    const box = screen.getBoundingClientRect();
    const width = Math.max(1, Math.round(box.width * devicePixelRatio));
    const height = Math.max(1, Math.round(box.height * devicePixelRatio));
    const look = document.body.dataset.look in kLooks ? document.body.dataset.look : "sharp";
    const size = width + "x" + height;
    const frame = window.introFrames || 0;  // counted by the page as it puts each frame
    if (frame === frameSeen && size === sizeSeen && look === lookSeen) return;
    if (size !== sizeSeen) {
      view.width = width;
      view.height = height;
      gl.viewport(0, 0, width, height);
      gl.uniform2f(where("target"), width, height);
      gl.uniform1f(where("lines"), height >= kVga.targetRowsPerLine * kVga.linesPerRow * screen.height ?
                                       kVga.linesPerRow : 1);
    }
    // The frame's own bytes, not the canvas: reading a canvas back would stall the GPU.
    if (frame !== frameSeen) gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, window.introImage || screen);
    gl.uniform1i(where("look"), kLooks[look]);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    frameSeen = frame;
    sizeSeen = size;
    lookSeen = look;
  }
  requestAnimationFrame(draw);
})();
