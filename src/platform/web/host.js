// The page's side of twentyone: it loads the WebAssembly program and gives
// it what web_host.h declares (the canvas, the keys and taps, the clock,
// Web Audio, the end) and the few WASI calls that wasi-libc makes. The
// program's one blocking call, web.wait, is made resumable by asyncify: the
// program's stack is saved, the browser goes on with its events, and a key,
// a tap or the deadline brings the program back where it waited.
"use strict";

(() => {
  const width = 720;
  const height = 400;
  const columns = 80;
  const rows = 25;
  // Asyncify's save area: the program's call stack while it waits.
  const asyncifyBytes = 1 << 20;
  const unwinding = 1;
  const rewinding = 2;

  const canvas = document.getElementById("screen");
  const frame = document.getElementById("frame");
  const context = canvas.getContext("2d");
  const image = context.createImageData(width, height);
  const output = document.getElementById("output");
  const printout = document.getElementById("printout");
  const screenText = document.getElementById("screen-text");
  const muteButton = document.getElementById("mute");
  const againButton = document.getElementById("again");
  const encoder = new TextEncoder();

  let memory = null;
  let program = null;
  let asyncifyData = 0;
  let resumeWait = null; // set while the program waits
  let ended = false;
  const inputs = []; // each a key's terminal bytes, oldest first
  let tapKeys = new Uint8Array(columns * rows);

  const now = () => performance.now() / 1000;
  const bytesAt = (pointer, length) => new Uint8Array(memory.buffer, pointer, length);

  // ---- Sound: square waves on the program's timeline, once a key or tap
  // has allowed the page to sound.
  let audio = null;
  let audioOffset = 0; // audio.currentTime minus now(), taken once
  let volume = null;
  let muted = false;

  function startAudio() {
    if (audio !== null || typeof AudioContext === "undefined") return;
    audio = new AudioContext();
    volume = audio.createGain();
    volume.gain.value = 0.08;
    volume.connect(audio.destination);
    audio.resume();
    audioOffset = audio.currentTime - now();
  }

  function tone(frequencyHz, startSeconds, durationSeconds) {
    if (audio === null || muted || frequencyHz < 20 || frequencyHz > 20000) return;
    // The two clocks drift apart a little over a long run; a jump of the
    // audio's clock (a suspended device) is taken up again.
    const drift = audio.currentTime - now() - audioOffset;
    if (Math.abs(drift) > 0.05) audioOffset += drift;
    const when = Math.max(startSeconds + audioOffset, audio.currentTime);
    const oscillator = audio.createOscillator();
    oscillator.type = "square";
    oscillator.frequency.value = frequencyHz;
    oscillator.connect(volume);
    oscillator.start(when);
    oscillator.stop(when + durationSeconds);
    document.body.dataset.tones = String(Number(document.body.dataset.tones || 0) + 1);
  }

  // The choice is kept for the next visit; a browser that keeps nothing
  // (storage refused) simply starts with sound on.
  function setMuted(value) {
    muted = value;
    try {
      window.localStorage.setItem("twentyone.muted", muted ? "1" : "0");
    } catch {
      // nothing kept
    }
    muteButton.textContent = muted ? "Sound: off" : "Sound: on";
    muteButton.setAttribute("aria-pressed", String(muted));
  }

  // ---- Keys in the forms a terminal of the xterm kind sends, which the
  // program decodes through its own key table.
  const xtermKeys = {
    F1: ["\x1bOP", 1, "P"], F2: ["\x1bOQ", 1, "Q"], F3: ["\x1bOR", 1, "R"], F4: ["\x1bOS", 1, "S"],
    F5: ["\x1b[15~", 15, "~"], F6: ["\x1b[17~", 17, "~"], F7: ["\x1b[18~", 18, "~"],
    F8: ["\x1b[19~", 19, "~"], F9: ["\x1b[20~", 20, "~"], F10: ["\x1b[21~", 21, "~"],
    F11: ["\x1b[23~", 23, "~"], F12: ["\x1b[24~", 24, "~"],
    ArrowUp: ["\x1b[A", 1, "A"], ArrowDown: ["\x1b[B", 1, "B"], ArrowRight: ["\x1b[C", 1, "C"],
    ArrowLeft: ["\x1b[D", 1, "D"], Home: ["\x1b[H", 1, "H"], End: ["\x1b[F", 1, "F"],
    PageUp: ["\x1b[5~", 5, "~"], PageDown: ["\x1b[6~", 6, "~"],
    Insert: ["\x1b[2~", 2, "~"], Delete: ["\x1b[3~", 3, "~"],
  };

  // The bytes of a key, or null for one the browser keeps (its shortcuts
  // with Ctrl or Meta, and keys without a PC form).
  function terminalBytes(event) {
    const xterm = xtermKeys[event.key];
    if (xterm !== undefined) {
      const modifier = 1 + (event.shiftKey ? 1 : 0) + (event.altKey ? 2 : 0) + (event.ctrlKey ? 4 : 0);
      return modifier === 1 ? xterm[0] : `\x1b[${xterm[1]};${modifier}${xterm[2]}`;
    }
    if (event.ctrlKey || event.metaKey) return null;
    const alt = event.altKey ? "\x1b" : "";
    switch (event.key) {
      case "Enter": return alt + "\r";
      case "Escape": return "\x1b";
      case "Backspace": return alt + "\x7f";
      case "Tab": return event.shiftKey ? "\x1b[Z" : alt + "\t";
      default: break;
    }
    // One character (the layout and Shift applied); Alt with it gives the
    // character itself, as the window has it.
    return [...event.key].length === 1 ? event.key : null;
  }

  function addInput(bytes) {
    if (ended) return;
    inputs.push(bytes);
    if (resumeWait !== null) resumeWait();
  }

  window.addEventListener("keydown", (event) => {
    if (event.target instanceof HTMLButtonElement && (event.key === "Enter" || event.key === " ")) return;
    const bytes = terminalBytes(event);
    if (bytes === null) return;
    // The browser's own meaning of the key (help, find, reload, scrolling,
    // going back, the focus moving) is held back while the page has it.
    event.preventDefault();
    startAudio();
    addInput(bytes);
  });

  // A tap or click on a cell that names a key is that key; elsewhere on the
  // screen it is Space.
  // A cell's tap key as tap_keys.h makes it: 0 none, 1-12 F1-F12, 27 Esc,
  // or the letter.
  function tapInput(key) {
    if (key === 0) return " ";
    if (key >= 1 && key <= 12) return xtermKeys[`F${key}`][0];
    if (key === 27) return "\x1b";
    return String.fromCharCode(key).toLowerCase();
  }

  canvas.addEventListener("pointerdown", (event) => {
    event.preventDefault();
    startAudio();
    const box = canvas.getBoundingClientRect();
    const column = Math.floor(((event.clientX - box.left) / box.width) * columns);
    const row = Math.floor(((event.clientY - box.top) / box.height) * rows);
    if (column < 0 || column >= columns || row < 0 || row >= rows) return;
    addInput(tapInput(tapKeys[row * columns + column]));
  });

  muteButton.addEventListener("click", () => {
    setMuted(!muted);
    muteButton.blur();
  });
  againButton.addEventListener("click", () => window.location.reload());

  // ---- The picture: 720 x 400 at the largest whole scale of the device's
  // pixels that fits, the border around it; on a screen narrower than the
  // picture (a phone) at the fraction that fills it, crisp all the same.
  function layOut() {
    const ratio = window.devicePixelRatio || 1;
    // The page's own size, not one that the picture at its last size widened
    // (a phone's layout grows to its content).
    canvas.style.width = "0px";
    canvas.style.height = "0px";
    frame.style.padding = "0px";
    const framedWidth = width + 2 * 18;
    const framedHeight = height + 2 * 16;
    const fit = Math.min(window.innerWidth / framedWidth, (window.innerHeight * 0.92) / framedHeight);
    const cssScale = fit >= 1 || Math.floor(fit * ratio) >= 2 ? Math.max(1, Math.floor(fit * ratio)) / ratio : fit;
    canvas.style.width = `${width * cssScale}px`;
    canvas.style.height = `${height * cssScale}px`;
    frame.style.padding = `${16 * cssScale}px ${18 * cssScale}px`;
    document.body.dataset.scale = String(cssScale * ratio);
  }
  window.addEventListener("resize", layOut);
  layOut();

  function present(pixels, borderRgb, x, y, changedWidth, changedHeight) {
    const source = new Uint32Array(memory.buffer, pixels, width * height);
    const target = image.data;
    for (let row = y; row < y + changedHeight; ++row) {
      for (let i = row * width + x, j = i * 4, end = i + changedWidth; i < end; ++i, j += 4) {
        const pixel = source[i];
        target[j] = (pixel >>> 16) & 0xff;
        target[j + 1] = (pixel >>> 8) & 0xff;
        target[j + 2] = pixel & 0xff;
        target[j + 3] = 0xff;
      }
    }
    context.putImageData(image, 0, 0, x, y, changedWidth, changedHeight);
    frame.style.backgroundColor = `#${borderRgb.toString(16).padStart(6, "0")}`;
    // The count of frames and the moment of the first (since the page's
    // navigation began), for the tests and the benchmarks.
    const frames = Number(document.body.dataset.frames || 0) + 1;
    if (frames === 1) document.body.dataset.firstFrameMs = performance.now().toFixed(1);
    document.body.dataset.frames = String(frames);
  }

  // ---- The waits, through asyncify.
  function wait(deadlineSeconds) {
    if (program.asyncify_get_state() === rewinding) {
      program.asyncify_stop_rewind();
      return;
    }
    if (inputs.length > 0 || now() >= deadlineSeconds) return;
    new Int32Array(memory.buffer, asyncifyData, 2).set([asyncifyData + 8, asyncifyData + asyncifyBytes]);
    program.asyncify_start_unwind(asyncifyData);
    const delayMs = (deadlineSeconds - now()) * 1000;
    const timer = delayMs < 2 ** 31 - 1 ? setTimeout(() => resumeWait(), Math.max(0, delayMs)) : null;
    resumeWait = () => {
      if (timer !== null) clearTimeout(timer);
      resumeWait = null;
      program.asyncify_start_rewind(asyncifyData);
      run();
    };
  }

  function takeInput(buffer, capacity) {
    while (inputs.length > 0) {
      const bytes = encoder.encode(inputs.shift());
      if (bytes.length > capacity) continue;
      bytesAt(buffer, bytes.length).set(bytes);
      return bytes.length;
    }
    return 0;
  }

  // ---- What the program writes: its report, a fault, the printed form.
  class ProgramEnd {
    constructor(code) {
      this.code = code;
    }
  }

  function write(fd, text) {
    if (fd === 2) console.error(text);
    output.textContent += text;
    output.hidden = output.textContent.trim() === "";
  }
  let printedText = "";
  let printLink = null;
  function print(pointer, length) {
    // The form is plain text with CR LF line ends.
    printedText += new TextDecoder("latin1").decode(bytesAt(pointer, length)).replace(/\r\n/g, "\n");
    printout.textContent = printedText;
    printout.hidden = false;
    // Offered as a text file too; the link is made here, nothing is sent.
    if (printLink !== null) URL.revokeObjectURL(printLink.href);
    else {
      printLink = document.createElement("a");
      printLink.download = "order-form.txt";
      printLink.textContent = "Save the order form";
      document.getElementById("bar").append(printLink);
    }
    printLink.href = URL.createObjectURL(new Blob([printedText], { type: "text/plain" }));
  }

  function programEnded(code) {
    ended = true;
    document.body.dataset.exitCode = String(code);
    againButton.hidden = false;
    againButton.focus();
  }

  // The few WASI calls of the C library, for an instance whose memory
  // memoryOf() gives, started with the words args, writing through writeTo.
  function wasiFor(memoryOf, args, writeTo) {
    const decoders = { 1: new TextDecoder(), 2: new TextDecoder() };
    return {
      args_sizes_get(countPointer, sizePointer) {
        const view = new DataView(memoryOf().buffer);
          view.setUint32(countPointer, args.length, true);
        view.setUint32(sizePointer, args.reduce((sum, arg) => sum + encoder.encode(arg).length + 1, 0), true);
        return 0;
      },
      args_get(argvPointer, bufferPointer) {
        const view = new DataView(memoryOf().buffer);
        let at = bufferPointer;
        args.forEach((arg, i) => {
          const bytes = encoder.encode(arg);
          view.setUint32(argvPointer + i * 4, at, true);
          new Uint8Array(memoryOf().buffer, at, bytes.length).set(bytes);
          view.setUint8(at + bytes.length, 0);
          at += bytes.length + 1;
        });
        return 0;
      },
      fd_write(fd, iovs, iovsLength, writtenPointer) {
        const view = new DataView(memoryOf().buffer);
        let written = 0;
        for (let i = 0; i < iovsLength; ++i) {
          const pointer = view.getUint32(iovs + i * 8, true);
          const length = view.getUint32(iovs + i * 8 + 4, true);
          const bytes = new Uint8Array(memoryOf().buffer, pointer, length);
          if (fd === 1 || fd === 2) writeTo(fd, decoders[fd].decode(bytes, { stream: true }));
          written += length;
        }
        view.setUint32(writtenPointer, written, true);
        return fd === 1 || fd === 2 ? 0 : 8; // EBADF
      },
      fd_fdstat_get(fd, statPointer) {
        if (fd > 2) return 8;
        const view = new DataView(memoryOf().buffer);
        view.setUint8(statPointer, 2); // a character device
        view.setUint16(statPointer + 2, 0, true);
        view.setBigUint64(statPointer + 8, 0n, true);
        view.setBigUint64(statPointer + 16, 0n, true);
        return 0;
      },
      fd_seek: () => 70, // ESPIPE: the standard streams are not files
      fd_close: () => 0,
      proc_exit(code) {
        throw new ProgramEnd(code);
      },
    };
  }

  // The mode text from the page's address: ?mode=A plays by itself.
  function programArguments() {
    const mode = new URLSearchParams(window.location.search).get("mode");
    return ["twentyone", ...(mode ? mode.split(/\s+/).filter((word) => word !== "") : [])];
  }


  // ---- The learner's history: one text line a decision in the origin's
  // localStorage, which the program reads and appends to synchronously as
  // it decides (no wait to suspend it for) and which the browser keeps
  // across reloads; IndexedDB would hold the same few kilobytes only
  // through callbacks the program would have to wait for.
  const historyKey = "twentyone.history";
  const historyNote = document.getElementById("history-note");
  const historyView = document.getElementById("history-view");

  function note(text) {
    historyNote.textContent = text;
    historyNote.hidden = text === "";
  }

  function storedHistory() {
    try {
      return window.localStorage.getItem(historyKey) || "";
    } catch {
      return "";
    }
  }

  function storeHistory(text) {
    try {
      window.localStorage.setItem(historyKey, text);
      return 1;
    } catch (error) {
      note(`This browser did not keep the history (${error.name}): the decisions from here on are not kept.`);
      return 0;
    }
  }

  // A text given to the program as history_read and upload_read give it:
  // copied when it fits, its length returned either way.
  function textReader(memoryOf, textOf) {
    return (buffer, capacity) => {
      const bytes = encoder.encode(textOf());
      if (bytes.length <= capacity) new Uint8Array(memoryOf().buffer, buffer, bytes.length).set(bytes);
      return bytes.length;
    };
  }

  function historyImports(memoryOf, uploadText) {
    const textAt = (pointer, length) => new TextDecoder().decode(new Uint8Array(memoryOf().buffer, pointer, length));
    return {
      history_read: textReader(memoryOf, storedHistory),
      history_append: (text, length) => storeHistory(storedHistory() + textAt(text, length)),
      history_replace: (text, length) => storeHistory(textAt(text, length)),
      upload_read: textReader(memoryOf, () => uploadText),
    };
  }

  // A history command (web_main.cpp names them) in an instance of
  // the program of its own, beside the game: its exit code and what it wrote.
  async function runCommand(command, uploadText = "") {
    let commandMemory = null;
    const memoryOf = () => commandMemory;
    const written = { 1: "", 2: "" };
    const notHere = () => {
      throw new Error("a history command has no screen");
    };
    const commandWeb = Object.fromEntries(Object.keys(web).map((name) => [name, notHere]));
    Object.assign(commandWeb, { now, unix_seconds: web.unix_seconds, local_milliseconds: web.local_milliseconds },
      historyImports(memoryOf, uploadText));
    const instance = await WebAssembly.instantiate(await compiled, {
      wasi_snapshot_preview1: wasiFor(memoryOf, ["twentyone", command], (fd, text) => { written[fd] += text; }),
      web: commandWeb,
    });
    commandMemory = instance.exports.memory;
    let code = 0;
    try {
      instance.exports._start();
    } catch (error) {
      if (!(error instanceof ProgramEnd)) throw error;
      code = error.code;
    }
    return { code, out: written[1], err: written[2] };
  }

  function showCommand(command) {
    return async () => {
      const { out } = await runCommand(command);
      historyView.textContent = out;
      historyView.hidden = false;
      historyView.dataset.shows = command;
    };
  }

  async function saveHistory() {
    const { out } = await runCommand("--csv");
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([out], { type: "text/csv" }));
    link.download = "twentyone-history.csv";
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // A file in place of the page's history, once asked where the page holds
  // decisions of its own; a file that is not the history's CSV changes nothing.
  async function loadHistory(file) {
    const text = await file.text();
    if (storedHistory().trim() !== "" &&
        !window.confirm("Put the file's history in place of the one this page keeps?")) return;
    const { out, err } = await runCommand("--load-csv", text);
    note((err || out).trim());
    if (!historyView.hidden) await showCommand(historyView.dataset.shows)();
  }

  const web = {
    now,
    unix_seconds: () => Date.now() / 1000,
    local_milliseconds() {
      const date = new Date();
      return ((date.getHours() * 60 + date.getMinutes()) * 60 + date.getSeconds()) * 1000 + date.getMilliseconds();
    },
    wait,
    take_input: takeInput,
    present,
    screen_text(text, length) {
      screenText.textContent = new TextDecoder().decode(bytesAt(text, length));
    },
    tap_keys(cells) {
      tapKeys = bytesAt(cells, columns * rows).slice();
    },
    tone,
    print,
    ended: programEnded,
    ...historyImports(() => memory, ""),
  };

  function run() {
    try {
      program._start();
    } catch (error) {
      if (error instanceof ProgramEnd) return;
      write(2, `twentyone: the program stopped: ${error}\n`);
      programEnded(1);
      return;
    }
    if (program.asyncify_get_state() === unwinding) program.asyncify_stop_unwind();
  }

  // The program compiled once: the game and each history command are
  // instances of it.
  async function compile() {
    try {
      return await WebAssembly.compileStreaming(fetch("twentyone.wasm"));
    } catch {
      return WebAssembly.compile(await (await fetch("twentyone.wasm")).arrayBuffer());
    }
  }
  const compiled = compile();

  async function load() {
    const wasi = wasiFor(() => memory, programArguments(), write);
    const instance = await WebAssembly.instantiate(await compiled, { wasi_snapshot_preview1: wasi, web });
    program = instance.exports;
    memory = program.memory;
    asyncifyData = program.malloc(asyncifyBytes);
    run();
  }

  // The history's buttons give the keys back to the game once used.
  function historyButton(id, action) {
    const button = document.getElementById(id);
    button.addEventListener("click", () => {
      button.blur();
      action().catch((error) => note(`twentyone: ${error}`));
    });
  }
  historyButton("progress", showCommand("--progress"));
  historyButton("plan", showCommand("--plan"));
  historyButton("save-history", saveHistory);
  const historyFile = document.getElementById("history-file");
  historyButton("load-history", async () => historyFile.click());
  historyFile.addEventListener("change", () => {
    const [file] = historyFile.files;
    historyFile.value = "";
    if (file !== undefined) loadHistory(file).catch((error) => note(`twentyone: ${error}`));
  });

  let mutedBefore = false;
  try {
    mutedBefore = window.localStorage.getItem("twentyone.muted") === "1";
  } catch {
    // nothing kept
  }
  setMuted(mutedBefore);
  load().catch((error) => {
    write(2, `twentyone: the program could not be loaded: ${error}\n`);
    programEnded(1);
  });
})();
