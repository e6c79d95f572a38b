/* The benchmark's peer: the smallest curses program that shows what the
   program shows where the figures are taken. It paints the title's first
   frame and waits for a key, then paints the main menu; there W and H turn
   their "ON "/"OFF" over in place and the P of Play blinks, two changes a
   second on the monotonic clock, the key wait sleeping until a key or the
   next change. The pictures come from peer_screens.h. */
#include <curses.h>
#include <locale.h>
#include <math.h>
#include <time.h>

#include "peer_screens.h"

static void paint(const wchar_t* const* text, const char* const* style) {
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            const int letter = style[row][column] - 'a';
            const wchar_t glyph[2] = {text[row][column], L'\0'};
            cchar_t cell;
            setcchar(&cell, glyph, peer_styles[letter].bold ? A_BOLD : A_NORMAL, (short)(letter + 1), NULL);
            mvadd_wch(row, column, &cell);
        }
    }
    refresh();
}

static void showState(int row, int column, int on) {
    const int letter = peer_menu_style[row][column] - 'a';
    attr_set(peer_styles[letter].bold ? A_BOLD : A_NORMAL, (short)(letter + 1), NULL);
    mvaddstr(row, column, on ? "ON " : "OFF");
}

static double monotonicSeconds(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

int main(void) {
    setlocale(LC_ALL, "");
    initscr();
    cbreak();
    noecho();
    curs_set(0);
    start_color();
    use_default_colors();
    for (int i = 0; i < (int)(sizeof peer_styles / sizeof peer_styles[0]); ++i)
        init_pair((short)(i + 1), peer_styles[i].foreground, peer_styles[i].background);

    paint(peer_title_text, peer_title_style);
    getch();
    paint(peer_menu_text, peer_menu_style);

    int warningOn = peer_warning_on;
    int helpOn = peer_help_on;
    const int blinkLetter = peer_menu_style[peer_blink_row][peer_blink_column] - 'a';
    for (;;) {
        const double now = monotonicSeconds();
        const double phase = floor(now / 0.5);
        const wchar_t glyph[2] = {
            fmod(phase, 2.0) != 0 ? L' ' : peer_menu_text[peer_blink_row][peer_blink_column], L'\0'};
        cchar_t cell;
        setcchar(&cell, glyph, peer_styles[blinkLetter].bold ? A_BOLD : A_NORMAL, (short)(blinkLetter + 1),
                 NULL);
        mvadd_wch(peer_blink_row, peer_blink_column, &cell);
        timeout((int)ceil(((phase + 1) * 0.5 - now) * 1000.0));
        const int key = getch(); /* refreshes first */
        if (key == 'W' || key == 'w')
            showState(peer_warning_row, peer_warning_column, warningOn = !warningOn);
        if (key == 'H' || key == 'h') showState(peer_help_row, peer_help_column, helpOn = !helpOn);
    }
}
