// The page around the show: its layout, the keyboard, the controls over the picture, the first
// hint, full screen and focus, and what window.intro tells. Everything about the show itself is
// in the C++ (page.cpp calls in here through Module.vocabulary, Module.showStarted, Module.showEnded,
// Module.textCellsDrawn and Module.scrollWords, and reads Module.again).
(function () {
  "use strict";
  const byId = (id) => document.getElementById(id);
  const body = document.body;
  const stage = byId("stage");
  const canvas = byId("screen");
  const text = byId("text");
  const controls = byId("controls");
  const hint = byId("hint");
  const endButton = byId("end");
  const againButton = byId("again");
  const lookButton = byId("look");
  const fullButton = byId("full");
  // A problem said before the code ran (index.html's introProblem) stays said.
  const fresh = () => Object.assign({wait: 0, held: false, mode: "graphics", exitCode: null},
                                    window.intro && window.intro.error ? {error: window.intro.error} : {});
  window.intro = fresh();
  // In another site's page the visitor's keyboard stays where it is until they click or tap us.
  const embedded = window.self !== window.top;
  const touch = matchMedia("(pointer: coarse)").matches;
  // False in a frame whose page did not allow it (allow="fullscreen"): then nothing asks.
  const canFullScreen = document.fullscreenEnabled === true;
  let playing = false;
  let ended = false;
  let scrolled = 0;  // rows DOS's prompt scrolled the drawn text screen up

  function takeFocus(element) {
    if (!embedded || document.hasFocus()) element.focus({preventScroll: true});
  }

  // The controls where they hide nothing that matters: below the box where there is room for
  // them (a phone held upright), else beside it (a phone on its side, a wide window), else over
  // the box: over the picture's floor but never the scroller above it, over the text screen's top
  // right, where the closing screens have no text.
  const kScrollerEnd = 135 / 200;  // the scroller's last row, of the picture's
  function placeControls(left, top, width, height) {
    const style = controls.style;
    const place = (where) => {
      controls.dataset.place = where;
      [style.left, style.width] = ["0", ""];  // measured at its own size
      return {width: controls.offsetWidth, height: controls.offsetHeight};
    };
    let size = place("below");
    if (innerHeight - (top + height) >= size.height) {
      style.width = width + "px";
      [style.left, style.top] = [left + "px", top + height + "px"];
      return;
    }
    size = place("beside");
    if (innerWidth - (left + width) >= size.width) {
      [style.left, style.top] = [left + width + "px", top + height - size.height + "px"];
    } else if (body.classList.contains("text")) {
      size = place("corner");
      [style.left, style.top] = [left + width - size.width + "px", top + "px"];
    } else {
      size = place("over");
      style.width = width + "px";
      style.left = left + "px";
      style.top = Math.max(top + height - size.height, top + Math.ceil(height * kScrollerEnd)) + "px";
    }
  }

  // The picture 4:3 as on a VGA monitor, as large as the window allows. The text screen takes as
  // much of the window as it can between that and the card's square dots (720x400, 9:5): a VGA
  // cell is taller than a font's, so the font fills the row's height (block characters join as
  // on the screen) and the 80 columns are then stretched to the box's width.
  const kEmHeight = 1.164;  // a monospace font's ascent plus descent, in ems (DejaVu Sans Mono)
  let charWidth = 0;        // of the monospace font at 100px
  function layout() {
    const wide = body.classList.contains("text") ? 9 / 5 : 4 / 3;
    const width = Math.floor(Math.min(innerWidth, innerHeight * wide));
    const height = Math.floor(Math.min(innerHeight, width * 3 / 4));
    stage.style.width = width + "px";
    stage.style.height = height + "px";
    // At whole pixels: a picture placed half a pixel off would be resampled, every pixel blurred.
    const left = Math.floor((innerWidth - width) / 2);
    const top = Math.floor((innerHeight - height) / 2);
    stage.style.position = "absolute";
    stage.style.left = left + "px";
    stage.style.top = top + "px";
    placeControls(left, top, width, height);
    if (!charWidth) {
      const probe = document.createElement("span");
      probe.style.cssText = "font-size:100px;position:absolute;visibility:hidden;font-family:" +
                            getComputedStyle(text).fontFamily;
      probe.textContent = "0".repeat(80);
      body.appendChild(probe);
      charWidth = probe.getBoundingClientRect().width / 80;
      probe.remove();
    }
    const row = height / 25;
    const fontSize = row / kEmHeight;
    text.style.fontSize = fontSize + "px";
    text.style.setProperty("--row", row + "px");
    text.style.transform = "translateY(" + (-scrolled * row) + "px) scaleX(" +
                           (width / (80 * charWidth * fontSize / 100)) + ")";
  }
  addEventListener("resize", layout);
  layout();

  function toggleFullScreen() {
    if (!canFullScreen) return;
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
      return;
    }
    document.documentElement.requestFullscreen().then(() => {
      // A phone turns to landscape where its browser lets a page ask; a refusal changes nothing.
      if (touch && screen.orientation && screen.orientation.lock) screen.orientation.lock("landscape").catch(() => {});
    }, () => {});
  }
  fullButton.hidden = !canFullScreen;

  // The first hint, until the visitor has used a key or a control once (remembered where the
  // browser keeps storage for the page).
  const kHinted = "boh-intro.hinted";
  function withStorage(use) {
    try {
      return use(localStorage);
    } catch (e) {
      return null;
    }
  }
  let hinted = withStorage((s) => s.getItem(kHinted)) !== null;
  function used() {
    hint.classList.remove("shown");
    if (hinted) return;
    hinted = true;
    withStorage((s) => s.setItem(kHinted, "1"));
  }
  if (!hinted) {
    // In another site's page the keys come only once the visitor has clicked the picture.
    hint.innerHTML = touch ? "Tap the picture to end the show" + (canFullScreen ? " or go full screen" : "")
                           : (embedded && !document.hasFocus() ? "Click the picture, then <kbd>ESC</kbd> ends the show"
                                                                : "<kbd>ESC</kbd> ends the show") +
                                 (canFullScreen ? " · double-click or <kbd>Alt</kbd>+<kbd>Enter</kbd>: full screen" : "");
    hint.classList.add("shown");
    setTimeout(() => hint.classList.remove("shown"), 5000);
  }

  // The controls show at a tap or a mouse move and fade a few seconds later, with the cursor.
  let idleTimer = 0;
  let mouse = false;
  function rest() {
    if (mouse && controls.matches(":hover")) {
      idleTimer = setTimeout(rest, 3000);
      return;
    }
    controls.classList.remove("shown");
    body.classList.add("idle");
  }
  function wake() {
    controls.classList.add("shown");
    body.classList.remove("idle");
    clearTimeout(idleTimer);
    idleTimer = setTimeout(rest, 3000);
  }
  addEventListener("pointermove", (event) => {
    mouse = event.pointerType === "mouse";
    if (mouse) wake();
  });
  addEventListener("pointerdown", (event) => {
    mouse = event.pointerType === "mouse";
    wake();
  });
  controls.addEventListener("focusin", wake);
  idleTimer = setTimeout(rest, 3000);

  // canvas#view takes the size of its box in device pixels, so that the look drawn there is
  // shown 1:1, never stretched again by the browser; a new size or look draws the frame shown
  // again at once.
  const view = byId("view");
  function redrawView() {
    if (Module["calledRun"]) Module["_intro_redraw"]();
  }
  function sizeView(width, height) {
    if (width === Module["viewWidth"] && height === Module["viewHeight"]) return;
    Module["viewWidth"] = width;
    Module["viewHeight"] = height;
    redrawView();
  }
  new ResizeObserver((entries) => {
    const entry = entries[entries.length - 1];
    const device = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
    if (device) sizeView(device.inlineSize, device.blockSize);
    else sizeView(Math.round(entry.contentRect.width * devicePixelRatio), Math.round(entry.contentRect.height * devicePixelRatio));
  }).observe(view, {box: "device-pixel-content-box"});

  // What the show's C++ says first thing (page.cpp's ReportVocabulary): the looks' names in the
  // window's order (Ctrl+F6 steps them there and here), and the answers of intro_key that the
  // page acts on. Until then no key reaches the show and the look is index.html's.
  let looks = [];
  let meaning = null;
  let look = 0;
  Module["vocabulary"] = function (names, meanings) {
    looks = names;
    meaning = meanings;
    look = Math.max(0, looks.indexOf(new URLSearchParams(location.search).get("look")));
    showLook();
  };
  function showLook() {
    body.dataset.look = looks[look];
    lookButton.firstChild.textContent = looks[look];
    Module["lookIndex"] = look;  // the show's C++ draws canvas#view in it (page_view.cpp)
    redrawView();
  }
  function nextLook() {
    if (looks.length === 0) return;
    look = (look + 1) % looks.length;
    showLook();
  }

  const codeBytes = 31;
  function sendKey(code, down, timeStamp, repeat, ctrl, alt) {
    code = code.slice(0, codeBytes);
    const at = Module["_intro_key_code"]();
    for (let i = 0; i < code.length; i++) HEAPU8[at + i] = code.charCodeAt(i) & 0x7f;
    HEAPU8[at + code.length] = 0;
    return Module["_intro_key"](down, repeat, ctrl, alt, timeStamp);
  }
  function watchAgain() {
    if (!ended) return;
    ended = false;
    Module["again"] = true;
  }
  function onKey(event) {
    if (event.type === "keydown") used();
    if (!playing) {
      if (ended && event.type === "keydown" && (event.code === "Enter" || event.code === "NumpadEnter")) {
        event.preventDefault();
        if (event.altKey) toggleFullScreen();
        else watchAgain();
      }
      return;
    }
    const meant = sendKey(event.code, event.type === "keydown", event.timeStamp, event.repeat, event.ctrlKey,
                          event.altKey);
    if (meant === meaning.toggleFullScreen) toggleFullScreen();
    if (meant === meaning.nextLook && event.type === "keydown") nextLook();
    // The browser keeps its own shortcuts (Ctrl or Cmd with a key), except the console's break.
    const isBreak = event.ctrlKey && (event.code === "Pause" || event.code === "ScrollLock");
    if (meant !== meaning.none && (isBreak || !(event.ctrlKey || event.metaKey))) event.preventDefault();
  }
  addEventListener("keydown", onKey);
  addEventListener("keyup", onKey);

  // ESC as a person presses it: held across the show's once-a-frame look at the keyboard.
  endButton.addEventListener("click", () => {
    used();
    if (!playing) return;
    sendKey("Escape", true, performance.now(), false, false, false);
    setTimeout(() => sendKey("Escape", false, performance.now(), false, false, false), 100);
  });
  againButton.addEventListener("click", () => {
    used();
    watchAgain();
  });
  lookButton.addEventListener("click", () => {
    used();
    nextLook();
  });
  fullButton.addEventListener("click", () => {
    used();
    toggleFullScreen();
  });
  addEventListener("dblclick", (event) => {
    if (!controls.contains(event.target)) toggleFullScreen();
  });
  addEventListener("click", () => (playing ? canvas : text).focus({preventScroll: true}));
  takeFocus(canvas);

  // The controls of the show or of the closing screen (no look there), placed for that box.
  function showEnding(hasEnded) {
    ended = hasEnded;
    endButton.hidden = hasEnded;
    againButton.hidden = !hasEnded;
    lookButton.hidden = hasEnded;
    layout();
  }
  Module["showStarted"] = function () {
    window.intro = fresh();
    playing = true;
    body.classList.remove("text", "cells");
    showEnding(false);
    if (document.activeElement === text) takeFocus(canvas);
  };
  Module["showEnded"] = function (exitCode, textMode, html) {
    playing = false;
    text.innerHTML = html;
    body.classList.add("text");
    hint.classList.remove("shown");  // of the show, over the closing screen's controls
    showEnding(true);
    takeFocus(text);
    window.intro.mode = "text";
    window.intro.exitCode = exitCode;
  };
  Module["textCellsDrawn"] = function (rows) {
    if (body.classList.contains("cells") && rows === scrolled) return;
    scrolled = rows;
    body.classList.add("cells");
    layout();
  };
  Module["scrollWords"] = function (lines) {
    const words = byId("words");
    for (const line of lines) words.appendChild(document.createElement("p")).textContent = line;
  };
})();
