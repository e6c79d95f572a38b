// What the page's JavaScript (web/host.js) gives the program: the clock, the
// canvas, the keys and taps, Web Audio and the end. Each is an import of the
// WebAssembly module "web"; web_wait is the one that blocks, and binaryen's
// asyncify turns it into a return to the browser's event loop and back, so
// that the program's waits cost the page nothing while it waits.
#pragma once

#include <cstdint>

#define TWENTYONE_WEB_IMPORT(name) __attribute__((import_module("web"), import_name(name)))

extern "C" {

// Seconds on the page's monotonic clock (performance.now()).
TWENTYONE_WEB_IMPORT("now") double web_now();
// Seconds since 1970, UTC.
TWENTYONE_WEB_IMPORT("unix_seconds") double web_unix_seconds();
// The local time of day as hours * 3600000 + minutes * 60000 + seconds *
// 1000 + milliseconds.
TWENTYONE_WEB_IMPORT("local_milliseconds") double web_local_milliseconds();

// Returns once a key or a tap is waiting or the monotonic deadline has come.
TWENTYONE_WEB_IMPORT("wait") void web_wait(double deadlineSeconds);
// Copies the oldest waiting input (a key's terminal bytes, UTF-8) into the
// buffer and returns its length; 0 when none is waiting. An input longer
// than the buffer is dropped whole.
TWENTYONE_WEB_IMPORT("take_input") int web_take_input(char* buffer, int capacity);

// The 720 x 400 picture, 0x00RRGGBB a pixel, of which the rectangle given
// (in pixels) changed, and the border's colour.
TWENTYONE_WEB_IMPORT("present")
void web_present(const std::uint32_t* pixels, std::uint32_t borderRgb, int x, int y, int width, int height);
// The screen's text (UTF-8), for the page's readers of text: the screen
// reader and the find of the browser; sent with each new picture.
TWENTYONE_WEB_IMPORT("screen_text") void web_screen_text(const char* text, int length);
// The keys that a tap on each cell means, 80 x 25 bytes row by row from the
// top (0 where the cell names none); sent with each new picture.
TWENTYONE_WEB_IMPORT("tap_keys") void web_tap_keys(const char* cells);

// A square wave from a moment of the monotonic clock.
TWENTYONE_WEB_IMPORT("tone") void web_tone(int frequencyHz, double startSeconds, double durationSeconds);

// The order form's bytes as the printer takes them.
TWENTYONE_WEB_IMPORT("print") void web_print(const char* bytes, int length);

// The learner's history in the page's storage, as text lines
// (rules/decision_records.h). history_read copies it into the buffer when
// it fits and returns its length either way; history_append adds lines to
// it and history_replace puts lines in its place, each 1 once kept and 0
// when the browser refused (the page then says so).
TWENTYONE_WEB_IMPORT("history_read") int web_history_read(char* buffer, int capacity);
TWENTYONE_WEB_IMPORT("history_append") int web_history_append(const char* text, int length);
TWENTYONE_WEB_IMPORT("history_replace") int web_history_replace(const char* text, int length);
// The file the learner chose to load, as history_read gives the history.
TWENTYONE_WEB_IMPORT("upload_read") int web_upload_read(char* buffer, int capacity);

// The program is over with that exit code: the page shows what it wrote.
TWENTYONE_WEB_IMPORT("ended") void web_ended(int exitCode);
}
