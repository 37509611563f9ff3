// The picture as the viewer sees it, in the chosen look. canvas#screen keeps the exact 320x200
// frame; the looks are the front ends' own (frontends/core/look_sharp.h, look_vga.h), built here
// from what a browser does cheaply everywhere, with or without a GPU:
//   pixels  canvas#screen itself, stretched with nearest pixels.
//   sharp   the frame stretched with nearest pixels by the largest whole factor per axis into
//           canvas#view, which the browser then stretches linearly to the box: every pixel keeps
//           a solid core of its colour and only the line where two pixels meet is blended.
//   vga     the same, with the monitor's scan lines darkened into the whole-factor picture by the
//           model's beam profile B(u) = 1 - depth * cos^2(pi * frac(L * u)), L scan lines a row
//           (the monitor's two where the box has at least 800 rows, else one); the glow is the
//           browser's own linear stretch.
(function () {
  "use strict";
  const screen = document.getElementById("screen");
  const view = document.createElement("canvas");
  view.id = "view";
  view.setAttribute("aria-hidden", "true");
  const context = view.getContext("2d", {alpha: false});
  if (!context) return;
  screen.insertAdjacentElement("afterend", view);

  // As in look_vga.h: the monitor's 400 scan lines, two a row of the 200.
  const kLineDepth = 0.30;
  const kScanLines = 400;
  const kTargetRowsPerLine = 2;

  let frameSeen = -1;
  let layoutSeen = "";
  let shade = [];  // vga: the darkening of each row of the whole-factor picture, as an alpha

  // The whole factors for the box; for vga two scan lines a row get a whole number of rows each.
  function layoutFor(look, width, height) {
    const columns = Math.max(1, Math.floor(width / screen.width));
    let rows = Math.max(1, Math.floor(height / screen.height));
    const perRow = kScanLines / screen.height;
    const lines = look === "vga" && height >= kTargetRowsPerLine * perRow * screen.height ? perRow : 1;
    if (look === "vga") rows = lines > 1 ? rows - rows % (2 * lines) : Math.max(rows, 2);
    return {columns, rows, lines};
  }

  function prepare(look, layout) {
    view.width = layout.columns * screen.width;
    view.height = layout.rows * screen.height;
    context.imageSmoothingEnabled = false;
    shade = [];
    if (look !== "vga") return;
    for (let y = 0; y < layout.rows; y++) {
      const phase = ((y + 0.5) * layout.lines / layout.rows) % 1;
      const c = Math.cos(Math.PI * phase);
      shade.push(kLineDepth * c * c);
    }
  }

  function drawFrame() {
    context.drawImage(screen, 0, 0, view.width, view.height);
    if (!shade.length) return;
    const rows = shade.length;
    for (let y = 0; y < rows; y++) {
      if (shade[y] < 0.004) continue;
      context.fillStyle = "rgba(0,0,0," + shade[y].toFixed(3) + ")";
      for (let at = y; at < view.height; at += rows) context.fillRect(0, at, view.width, 1);
    }
  }

  // At the display's refreshes, and only when something changed: a new frame on the canvas, a
  // new size or a new look.
  function draw() {
    requestAnimationFrame(draw);
    const look = document.body.dataset.look || "sharp";
    document.body.classList.toggle("view", look !== "pixels");
    if (look === "pixels") {
      layoutSeen = "";
      return;
    }
    const box = screen.getBoundingClientRect();
    const layout = layoutFor(look, Math.round(box.width * devicePixelRatio), Math.round(box.height * devicePixelRatio));
    const key = look + layout.columns + "x" + layout.rows + "/" + layout.lines;
    const frame = window.introFrames || 0;  // counted by the page as it puts each frame
    if (key !== layoutSeen) prepare(look, layout);
    else if (frame === frameSeen) return;
    drawFrame();
    frameSeen = frame;
    layoutSeen = key;
  }
  requestAnimationFrame(draw);
})();
