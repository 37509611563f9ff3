// The page around the show: its layout, the keyboard and the full-screen toggle, and what
// window.intro tells. Everything about the show itself is in the C++ (page.cpp calls in here
// through Module.showStarted and Module.showEnded).
(function () {
  "use strict";
  const canvas = document.getElementById("screen");
  const text = document.getElementById("text");
  window.intro = {wait: 0, held: false, mode: "graphics", exitCode: null};

  // 4:3 as on a VGA monitor, as large as the window allows. The text screen takes the same box:
  // a VGA cell is taller than a font's, so the font fills the row's height (block characters
  // join as on the screen) and the 80 columns are then stretched to the box's width.
  const kEmHeight = 1.164;  // a monospace font's ascent plus descent, in ems (DejaVu Sans Mono)
  let charWidth = 0;        // of the monospace font at 100px
  function layout() {
    const width = Math.floor(Math.min(innerWidth, innerHeight * 4 / 3));
    const height = Math.floor(width * 3 / 4);
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
    if (!charWidth) {
      const probe = document.createElement("span");
      probe.style.cssText = "font-size:100px;position:absolute;visibility:hidden;font-family:" +
                            getComputedStyle(text).fontFamily;
      probe.textContent = "0".repeat(80);
      document.body.appendChild(probe);
      charWidth = probe.getBoundingClientRect().width / 80;
      probe.remove();
    }
    const row = height / 25;
    const fontSize = row / kEmHeight;
    text.style.fontSize = fontSize + "px";
    text.style.setProperty("--row", row + "px");
    text.style.transform = "scaleX(" + (width / (80 * charWidth * fontSize / 100)) + ")";
  }
  addEventListener("resize", layout);
  layout();

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else document.documentElement.requestFullscreen().catch(() => {});
  }

  let playing = false;
  const codeBytes = 31;
  function onKey(event) {
    if (!playing) return;
    const code = event.code.slice(0, codeBytes);
    const at = Module["_intro_key_code"]();
    for (let i = 0; i < code.length; i++) HEAPU8[at + i] = code.charCodeAt(i) & 0x7f;
    HEAPU8[at + code.length] = 0;
    const meant = Module["_intro_key"](event.type === "keydown", event.repeat, event.ctrlKey, event.altKey,
                                       event.timeStamp);
    if (meant === 2) toggleFullScreen();
    // The browser keeps its own shortcuts (Ctrl or Cmd with a key), except the console's break.
    const isBreak = event.ctrlKey && (event.code === "Pause" || event.code === "ScrollLock");
    if (meant !== 0 && (isBreak || !(event.ctrlKey || event.metaKey))) event.preventDefault();
  }
  addEventListener("keydown", onKey);
  addEventListener("keyup", onKey);
  addEventListener("dblclick", toggleFullScreen);
  addEventListener("click", () => (playing ? canvas : text).focus());
  canvas.focus();

  Module["showStarted"] = function () { playing = true; };
  Module["showEnded"] = function (exitCode, textMode, html) {
    playing = false;
    text.innerHTML = html;
    document.body.classList.add("text");
    text.focus();
    window.intro.mode = "text";
    window.intro.exitCode = exitCode;
  };
})();
