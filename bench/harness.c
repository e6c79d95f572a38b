/* The whole-process figures of the program against the peer (bench/peer.c),
   each on an 80 x 25 pty of its own, taken in the same run, interleaved and
   repeated; every figure is printed as
     figure NAME.WHO MEDIAN MIN MAX UNIT
   where WHO is "peer" or the way the program's sound was set up:
     muted     --mute
     nodevice  the default drivers with no sound server or card to reach
     dummy     SDL_AUDIODRIVER=dummy, a device that works and plays nowhere
     nullsink  a PulseAudio null sink at --pulse-server (only when given)

     harness startup PROGRAM PEER [--pulse-server ADDRESS] [--rounds N]
   exec to the last byte of the first complete frame (the output is then
   quiet for 100 ms: the program's title pauses, the peer waits for a key),
   and --version and --odds from exec to the end of the process; clocked in
   the child just before execve.

     harness menu PROGRAM PEER [--pulse-server ADDRESS] [--rounds N]
                  [--settle SECONDS] [--seconds SECONDS] [--keys N]
   all of them at the main menu at once (the P blinking): the processor time
   of all threads (/proc/PID/task/STAR/schedstat) and their voluntary context
   switches (wakeups) over --seconds, every thread looked at ten times a
   second so that one that ends meanwhile still counts, resident memory and shared libraries
   mapped; then W and H in turn, each to one process at a time: the time
   from the key's write to the last byte of its answer (the new state shows
   and nothing follows for 1 ms), and the bytes of the answer. Keys keep
   30 ms apart (longer than the accept tone) and off the blink's changes. */
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <math.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vterm.h>

enum { rows = 25, columns = 80, most_processes = 8, most_samples = 4096 };

static double now_seconds(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

/* ---- what is started, and how ---- */

struct setup {
    const char* who;
    int peer;
    const char* environment[8]; /* added to the common one */
    const char* argument;       /* one option, or NULL */
};

static const char* program_path;
static const char* peer_path;

static int setups_for(const char* pulse_server, struct setup* setups) {
    static char pulse_variable[512];
    int count = 0;
    setups[count++] = (struct setup){"peer", 1, {NULL}, NULL};
    setups[count++] = (struct setup){"muted", 0, {NULL}, "--mute"};
    setups[count++] =
        (struct setup){"nodevice", 0, {"PULSE_SERVER=unix:/nonexistent/pulse/native", NULL}, NULL};
    setups[count++] = (struct setup){"dummy", 0, {"SDL_AUDIODRIVER=dummy", NULL}, NULL};
    if (pulse_server != NULL) {
        snprintf(pulse_variable, sizeof pulse_variable, "PULSE_SERVER=%s", pulse_server);
        setups[count++] =
            (struct setup){"nullsink", 0, {"SDL_AUDIODRIVER=pulseaudio", pulse_variable, NULL}, NULL};
    }
    return count;
}

/* ---- a process on a pty ---- */

struct process {
    const struct setup* setup;
    pid_t pid;
    int master;
    double started; /* just before execve */
    double last_byte;
    size_t bytes;
    int closed;
    VTerm* terminal;
    VTermScreen* screen;
};

static void answer_terminal(const char* bytes, size_t length, void* user) {
    const struct process* process = user;
    if (write(process->master, bytes, length) < 0) return; /* a process that has gone reads nothing */
}

static void build_environment(const struct setup* setup, const char** environment) {
    static char home[1024];
    int count = 0;
    environment[count++] = "TERM=xterm-256color";
    environment[count++] = "LANG=C.UTF-8";
    environment[count++] = "PATH=/usr/bin:/bin";
    snprintf(home, sizeof home, "HOME=%s", getenv("HOME") != NULL ? getenv("HOME") : "/");
    environment[count++] = home;
    for (int i = 0; setup->environment[i] != NULL; ++i) environment[count++] = setup->environment[i];
    environment[count] = NULL;
}

/* Starts the setup with `option` (or its own argument when NULL). With a
   screen, the output is also read into a terminal emulator. */
static int start(struct process* process, const struct setup* setup, const char* option, int with_screen) {
    memset(process, 0, sizeof *process);
    process->master = -1;
    process->setup = setup;
    const char* path = setup->peer ? peer_path : program_path;
    const char* arguments[3] = {path, option != NULL ? option : setup->argument, NULL};
    const char* environment[16];
    build_environment(setup, environment);
    int clock_pipe[2];
    if (pipe2(clock_pipe, O_CLOEXEC) != 0) return -1;
    struct winsize size = {.ws_row = rows, .ws_col = columns};
    process->pid = forkpty(&process->master, NULL, NULL, &size);
    if (process->pid < 0) return -1;
    if (process->pid == 0) {
        const double started = now_seconds();
        if (write(clock_pipe[1], &started, sizeof started) != (ssize_t)sizeof started) _exit(126);
        execve(path, (char* const*)arguments, (char* const*)environment);
        _exit(127);
    }
    close(clock_pipe[1]);
    const ssize_t got = read(clock_pipe[0], &process->started, sizeof process->started);
    close(clock_pipe[0]);
    if (got != (ssize_t)sizeof process->started) return -1;
    if (with_screen) {
        process->terminal = vterm_new(rows, columns);
        vterm_set_utf8(process->terminal, 1);
        vterm_output_set_callback(process->terminal, answer_terminal, process);
        process->screen = vterm_obtain_screen(process->terminal);
        vterm_screen_reset(process->screen, 1);
    }
    return 0;
}

static void finish(struct process* process) {
    if (process->pid > 0) {
        kill(process->pid, SIGKILL);
        waitpid(process->pid, NULL, 0);
    }
    if (process->master >= 0) close(process->master);
    if (process->terminal != NULL) vterm_free(process->terminal);
    process->pid = 0;
    process->master = -1;
    process->terminal = NULL;
}

/* Reads whatever the processes have written within timeout_ms; the time of
   each read is taken as soon as it returns. */
static void pump(struct process* processes, int count, int timeout_ms) {
    struct pollfd watched[most_processes];
    for (int i = 0; i < count; ++i)
        watched[i] = (struct pollfd){processes[i].closed ? -1 : processes[i].master, POLLIN, 0};
    if (poll(watched, (nfds_t)count, timeout_ms) <= 0) return;
    for (int i = 0; i < count; ++i) {
        if (watched[i].revents == 0) continue;
        char bytes[65536];
        const ssize_t got = read(processes[i].master, bytes, sizeof bytes);
        const double at = now_seconds();
        if (got <= 0) {
            processes[i].closed = 1;
            continue;
        }
        processes[i].last_byte = at;
        processes[i].bytes += (size_t)got;
        if (processes[i].terminal != NULL) vterm_input_write(processes[i].terminal, bytes, (size_t)got);
    }
}

static void pump_for(struct process* processes, int count, double seconds) {
    const double until = now_seconds() + seconds;
    for (double now = now_seconds(); now < until; now = now_seconds())
        pump(processes, count, (int)ceil((until - now) * 1000.0));
}

static int shows(const struct process* process, const char* text) {
    static char screen_text[rows * columns * 4 + rows];
    const VTermRect whole = {.start_row = 0, .end_row = rows, .start_col = 0, .end_col = columns};
    const size_t length = vterm_screen_get_text(process->screen, screen_text, sizeof screen_text - 1, whole);
    screen_text[length] = '\0';
    return strstr(screen_text, text) != NULL;
}

static uint32_t character_at(const struct process* process, int row, int column) {
    VTermScreenCell cell;
    vterm_screen_get_cell(process->screen, (VTermPos){.row = row, .col = column}, &cell);
    return cell.chars[0];
}

/* The row of a label and the column after it, both from 0. */
static int find_label(const struct process* process, const char* label, int* row, int* column) {
    const int length = (int)strlen(label);
    for (*row = 0; *row < rows; ++*row) {
        for (*column = 0; *column + length < columns; ++*column) {
            int same = 1;
            for (int i = 0; i < length && same; ++i)
                same = character_at(process, *row, *column + i) == (uint32_t)(unsigned char)label[i];
            if (same) {
                *column += length;
                return 1;
            }
        }
    }
    return 0;
}

/* ---- figures ---- */

static int by_value(const void* a, const void* b) {
    const double x = *(const double*)a;
    const double y = *(const double*)b;
    return (x > y) - (x < y);
}

static double quantile(double* values, int count, double q) {
    qsort(values, (size_t)count, sizeof *values, by_value);
    return values[(int)(q * (count - 1) + 0.5)];
}

static void print_figure(const char* name, const char* who, double* values, int count, const char* unit) {
    if (count == 0) return;
    const double median = quantile(values, count, 0.5);
    printf("figure %s.%s %.4f %.4f %.4f %s (%d runs)\n", name, who, median, values[0], values[count - 1],
           unit, count);
    fflush(stdout);
}

/* ---- start-up ---- */

/* Exec to the last byte before 100 ms of quiet, in ms. */
static double first_frame_ms(const struct setup* setup) {
    struct process process;
    if (start(&process, setup, NULL, 0) != 0) return NAN;
    while (!process.closed) {
        const size_t bytes = process.bytes;
        pump(&process, 1, process.bytes > 0 ? 100 : 5000);
        if (process.bytes == bytes) break;
    }
    const double ms = (process.last_byte - process.started) * 1000.0;
    const int wrote = process.bytes > 0;
    finish(&process);
    return wrote ? ms : NAN;
}

/* Exec to the end of the process (its output read all the while), in ms. */
static double whole_process_ms(const struct setup* setup, const char* option) {
    struct process process;
    if (start(&process, setup, option, 0) != 0) return NAN;
    while (!process.closed) pump(&process, 1, 5000);
    int status = 0;
    waitpid(process.pid, &status, 0);
    const double ms = (now_seconds() - process.started) * 1000.0;
    process.pid = 0;
    finish(&process);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : NAN;
}

static int run_startup(const struct setup* setups, int count, int rounds) {
    static double times[most_processes + 2][most_samples];
    int samples[most_processes + 2] = {0};
    const struct setup plain = {"program", 0, {"PULSE_SERVER=unix:/nonexistent/pulse/native", NULL}, NULL};
    for (int round = 0; round < rounds && round < most_samples; ++round) {
        for (int i = 0; i < count; ++i) {
            const double ms = first_frame_ms(&setups[i]);
            if (!isnan(ms)) times[i][samples[i]++] = ms;
        }
        const double version = whole_process_ms(&plain, "--version");
        const double odds = whole_process_ms(&plain, "--odds");
        if (!isnan(version)) times[count][samples[count]++] = version;
        if (!isnan(odds)) times[count + 1][samples[count + 1]++] = odds;
    }
    for (int i = 0; i < count; ++i) print_figure("startup_ms", setups[i].who, times[i], samples[i], "ms");
    print_figure("version_ms", "program", times[count], samples[count], "ms");
    print_figure("odds_ms", "program", times[count + 1], samples[count + 1], "ms");
    return 0;
}

/* ---- at the menu ---- */

/* Every thread seen during the measurement, so that one that ends before
   the last look still counts up to the look before its end. */
enum { most_threads = 128 };
struct thread_usage {
    long id;
    double first_run_seconds, last_run_seconds;
    double first_switches, last_switches;
};
struct usage {
    struct thread_usage threads[most_threads];
    int count;
};

static int read_thread(pid_t pid, const char* thread, double* run_seconds, double* switches) {
    char path[512];
    snprintf(path, sizeof path, "/proc/%d/task/%s/schedstat", (int)pid, thread);
    FILE* file = fopen(path, "r");
    if (file == NULL) return 0;
    unsigned long long run_ns = 0;
    const int read_run = fscanf(file, "%llu", &run_ns) == 1;
    fclose(file);
    snprintf(path, sizeof path, "/proc/%d/task/%s/status", (int)pid, thread);
    file = fopen(path, "r");
    if (file == NULL || !read_run) {
        if (file != NULL) fclose(file);
        return 0;
    }
    char line[256];
    unsigned long long count = 0;
    while (fgets(line, sizeof line, file) != NULL) {
        if (sscanf(line, "voluntary_ctxt_switches: %llu", &count) == 1) break;
    }
    fclose(file);
    *run_seconds = (double)run_ns * 1e-9;
    *switches = (double)count;
    return 1;
}

/* Looks at every thread there is now; a thread born since the first look
   counts from nothing. */
static void look_at_threads(pid_t pid, struct usage* usage, int first_look) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* tasks = opendir(path);
    if (tasks == NULL) return;
    for (struct dirent* task = readdir(tasks); task != NULL; task = readdir(tasks)) {
        if (task->d_name[0] == '.') continue;
        double run_seconds = 0, switches = 0;
        if (!read_thread(pid, task->d_name, &run_seconds, &switches)) continue;
        const long id = atol(task->d_name);
        int i = 0;
        while (i < usage->count && usage->threads[i].id != id) ++i;
        if (i == usage->count) {
            if (usage->count == most_threads) continue;
            usage->threads[usage->count++] = (struct thread_usage){
                id, first_look ? run_seconds : 0, run_seconds, first_look ? switches : 0, switches};
        }
        usage->threads[i].last_run_seconds = run_seconds;
        usage->threads[i].last_switches = switches;
    }
    closedir(tasks);
}

static double run_seconds_of(const struct usage* usage) {
    double sum = 0;
    for (int i = 0; i < usage->count; ++i)
        sum += usage->threads[i].last_run_seconds - usage->threads[i].first_run_seconds;
    return sum;
}

static double switches_of(const struct usage* usage) {
    double sum = 0;
    for (int i = 0; i < usage->count; ++i)
        sum += usage->threads[i].last_switches - usage->threads[i].first_switches;
    return sum;
}

static double resident_mb(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* file = fopen(path, "r");
    if (file == NULL) return NAN;
    char line[256];
    long kilobytes = 0;
    while (fgets(line, sizeof line, file) != NULL) {
        if (sscanf(line, "VmRSS: %ld", &kilobytes) == 1) break;
    }
    fclose(file);
    return (double)kilobytes / 1024.0;
}

/* Distinct shared objects in the process's address space. */
static double libraries_mapped(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/maps", (int)pid);
    FILE* file = fopen(path, "r");
    if (file == NULL) return NAN;
    static char seen[512][512];
    int count = 0;
    char line[1024];
    while (fgets(line, sizeof line, file) != NULL) {
        const char* name = strchr(line, '/');
        if (name == NULL || strstr(name, ".so") == NULL) continue;
        line[strcspn(line, "\n")] = '\0';
        int known = 0;
        for (int i = 0; i < count && !known; ++i) known = strcmp(seen[i], name) == 0;
        if (!known && count < 512) snprintf(seen[count++], sizeof seen[0], "%s", name);
    }
    fclose(file);
    return count;
}

static int wait_until_all(struct process* processes, int count, int (*ready)(const struct process*),
                          double seconds) {
    const double until = now_seconds() + seconds;
    for (;;) {
        int all = 1;
        for (int i = 0; i < count && all; ++i) all = ready(&processes[i]);
        if (all) return 1;
        if (now_seconds() >= until) return 0;
        pump(processes, count, 10);
    }
}

static int quiet_for_50_ms(const struct process* process) {
    return process->bytes > 0 && now_seconds() - process->last_byte > 0.05;
}

/* The program's title says so; the peer's first frame is all it shows. */
static int at_title(const struct process* process) {
    return quiet_for_50_ms(process) && (process->setup->peer || shows(process, "Press Any Key to Continue"));
}

static int at_menu(const struct process* process) {
    return quiet_for_50_ms(process) && shows(process, "Rules of Play") && shows(process, "Warning is ON");
}

struct key_figures {
    double latency_ms[most_samples];
    double bytes[most_samples];
    int count;
};

/* Waits until no blink change of the P is within a few ms: the program and
   the peer both change it at every half second of the monotonic clock. */
static void keep_off_blink(struct process* processes, int count) {
    for (;;) {
        const double phase = fmod(now_seconds(), 0.5);
        if (phase > 0.004 && phase < 0.46) return;
        pump(processes, count, 2);
    }
}

/* One key to one process: from its write to the last byte of the answer. */
static int time_key(struct process* processes, int count, int which, char key, int row, int column,
                    uint32_t shown, struct key_figures* figures) {
    struct process* process = &processes[which];
    pump_for(processes, count, 0.03);
    keep_off_blink(processes, count);
    const size_t before = process->bytes;
    const double sent = now_seconds();
    if (write(process->master, &key, 1) != 1) return 0;
    while (character_at(process, row, column) != shown) {
        if (now_seconds() - sent > 2.0 || process->closed) return 0;
        pump(processes, count, 100);
    }
    for (double last = process->last_byte;; last = process->last_byte) {
        pump(process, 1, 1);
        if (process->last_byte == last) break;
    }
    if (figures->count < most_samples) {
        figures->latency_ms[figures->count] = (process->last_byte - sent) * 1000.0;
        figures->bytes[figures->count++] = (double)(process->bytes - before);
    }
    return 1;
}

struct menu_options {
    int rounds;
    double settle;
    double seconds;
    int keys;
};

static int run_menu(const struct setup* setups, int count, struct menu_options options) {
    static double cpu[most_processes][most_samples], wakeups[most_processes][most_samples];
    static double resident[most_processes][most_samples], libraries[most_processes][most_samples];
    static double p50[most_processes][most_samples], p99[most_processes][most_samples];
    static double toggle[most_processes][most_samples];
    int samples = 0;
    for (int round = 0; round < options.rounds && round < most_samples; ++round) {
        struct process processes[most_processes];
        for (int i = 0; i < count; ++i) {
            if (start(&processes[i], &setups[i], NULL, 1) != 0) {
                fprintf(stderr, "harness: cannot start %s\n", setups[i].who);
                return 2;
            }
        }
        int ok = wait_until_all(processes, count, at_title, 10);
        for (int i = 0; i < count && ok; ++i) ok = write(processes[i].master, "x", 1) == 1;
        ok = ok && wait_until_all(processes, count, at_menu, 10);
        if (!ok) {
            fprintf(stderr, "harness: not every process reached the main menu\n");
            for (int i = 0; i < count; ++i) finish(&processes[i]);
            return 2;
        }
        pump_for(processes, count, options.settle);

        static struct usage usage[most_processes];
        for (int i = 0; i < count; ++i) {
            usage[i].count = 0;
            look_at_threads(processes[i].pid, &usage[i], 1);
        }
        const double began = now_seconds();
        for (double at = began; at < began + options.seconds; at = now_seconds()) {
            pump_for(processes, count, fmin(0.1, began + options.seconds - at));
            for (int i = 0; i < count; ++i) look_at_threads(processes[i].pid, &usage[i], 0);
        }
        const double wall = now_seconds() - began;
        for (int i = 0; i < count; ++i) {
            cpu[i][samples] = 100.0 * run_seconds_of(&usage[i]) / wall;
            wakeups[i][samples] = switches_of(&usage[i]) / wall;
            resident[i][samples] = resident_mb(processes[i].pid);
            libraries[i][samples] = libraries_mapped(processes[i].pid);
        }

        struct key_figures keys[most_processes];
        int warning_row[most_processes], warning_column[most_processes];
        int help_row[most_processes], help_column[most_processes];
        int warning_on[most_processes], help_on[most_processes];
        for (int i = 0; i < count; ++i) {
            keys[i].count = 0;
            if (!find_label(&processes[i], "Warning is ", &warning_row[i], &warning_column[i]) ||
                !find_label(&processes[i], "Help is ", &help_row[i], &help_column[i])) {
                fprintf(stderr, "harness: %s shows no switches\n", setups[i].who);
                return 2;
            }
            warning_on[i] = character_at(&processes[i], warning_row[i], warning_column[i] + 1) == 'N';
            help_on[i] = character_at(&processes[i], help_row[i], help_column[i] + 1) == 'N';
        }
        for (int key = 0; key < options.keys; ++key) {
            for (int i = 0; i < count; ++i) {
                const int warning = key % 2 == 0;
                int* on = warning ? &warning_on[i] : &help_on[i];
                *on = !*on;
                if (!time_key(
                        processes, count, i, warning ? 'W' : 'H', warning ? warning_row[i] : help_row[i],
                        (warning ? warning_column[i] : help_column[i]) + 1, *on ? 'N' : 'F', &keys[i])) {
                    fprintf(stderr, "harness: %s did not answer %c\n", setups[i].who, warning ? 'W' : 'H');
                    return 2;
                }
            }
        }
        for (int i = 0; i < count; ++i) {
            p50[i][samples] = quantile(keys[i].latency_ms, keys[i].count, 0.5);
            p99[i][samples] = quantile(keys[i].latency_ms, keys[i].count, 0.99);
            toggle[i][samples] = quantile(keys[i].bytes, keys[i].count, 0.5);
            finish(&processes[i]);
        }
        ++samples;
    }
    for (int i = 0; i < count; ++i) {
        const char* who = setups[i].who;
        print_figure("cpu_percent", who, cpu[i], samples, "%");
        print_figure("wakeups_per_s", who, wakeups[i], samples, "/s");
        print_figure("resident_mb", who, resident[i], samples, "MB");
        print_figure("libraries", who, libraries[i], samples, "libraries");
        print_figure("key_p50_ms", who, p50[i], samples, "ms");
        print_figure("key_p99_ms", who, p99[i], samples, "ms");
        print_figure("toggle_bytes", who, toggle[i], samples, "bytes");
    }
    return 0;
}

static int usage_message(void) {
    fprintf(stderr,
            "usage: harness startup|menu PROGRAM PEER [--pulse-server ADDRESS] [--rounds N]\n"
            "       [--settle SECONDS] [--seconds SECONDS] [--keys N]\n");
    return 2;
}

int main(int argc, char** argv) {
    if (argc < 4) return usage_message();
    const char* what = argv[1];
    program_path = argv[2];
    peer_path = argv[3];
    const char* pulse_server = NULL;
    int rounds = 0;
    struct menu_options options = {3, 3.0, 10.0, 100};
    for (int i = 4; i + 1 < argc; i += 2) {
        if (strcmp(argv[i], "--pulse-server") == 0) {
            pulse_server = argv[i + 1];
        } else if (strcmp(argv[i], "--rounds") == 0) {
            rounds = atoi(argv[i + 1]);
        } else if (strcmp(argv[i], "--settle") == 0) {
            options.settle = atof(argv[i + 1]);
        } else if (strcmp(argv[i], "--seconds") == 0) {
            options.seconds = atof(argv[i + 1]);
        } else if (strcmp(argv[i], "--keys") == 0) {
            options.keys = atoi(argv[i + 1]);
        } else {
            return usage_message();
        }
    }
    signal(SIGPIPE, SIG_IGN);
    struct setup setups[most_processes];
    const int count = setups_for(pulse_server, setups);
    if (strcmp(what, "startup") == 0) return run_startup(setups, count, rounds > 0 ? rounds : 15);
    if (strcmp(what, "menu") == 0) {
        if (rounds > 0) options.rounds = rounds;
        return run_menu(setups, count, options);
    }
    return usage_message();
}
