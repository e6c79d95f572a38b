// The tones of the real program as the sound card gets them: SDL's disk
// driver writes the samples to a file, and the tones are found in it by
// their zero crossings. Without a device the program plays on at its pace.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pty_terminal.h"
#include "seed_cards.h"
#include "table_texts.h"

namespace twentyone::e2e {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

constexpr int sampleRate = 48000;  // what the speaker asks for; the disk driver takes it
constexpr double tick = 1 / 18.2;
constexpr std::string_view titlePrompt = "Press Any Key to Continue";
constexpr std::string_view menuQuit = "Exit Program";

struct FoundTone {
    double frequencyHz = 0;
    double startSeconds = 0;
    double lengthSeconds = 0;
};

std::ostream& operator<<(std::ostream& out, const FoundTone& tone) {
    return out << tone.frequencyHz << " Hz for " << tone.lengthSeconds / tick << " ticks at "
               << tone.startSeconds << " s";
}

std::vector<std::int16_t> readSamples(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// Runs of samples of one sign; silence is a run of its own.
struct Run {
    int sign = 0;
    std::size_t start = 0;
    std::size_t length = 0;
};

std::vector<Run> runsOf(const std::vector<std::int16_t>& samples) {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int sign = (samples[i] > 0) - (samples[i] < 0);
        if (runs.empty() || runs.back().sign != sign) runs.push_back({sign, i, 0});
        ++runs.back().length;
    }
    return runs;
}

bool sameHalfPeriod(std::size_t a, std::size_t b) {
    return std::abs(static_cast<double>(a) - static_cast<double>(b)) <= 0.05 * static_cast<double>(a) + 1;
}

// A tone is a stretch of half periods of one length. A new tone begins where
// two half periods in a row take another length; a lone odd one is the cut
// last half period of the tone before it. The frequency comes from the sign
// changes inside the tone, the length from its first and last samples.
std::vector<FoundTone> tonesIn(const std::vector<std::int16_t>& samples) {
    const std::vector<Run> runs = runsOf(samples);
    std::vector<FoundTone> tones;
    std::vector<std::size_t> crossings;  // of the tone being read
    std::optional<std::size_t> start;
    auto close = [&](std::size_t end) {
        const double span =
            crossings.size() > 1 ? static_cast<double>(crossings.back() - crossings.front()) : 0;
        const double hz = span > 0 ? sampleRate * static_cast<double>(crossings.size() - 1) / (2 * span) : 0;
        tones.push_back(
            {hz, static_cast<double>(*start) / sampleRate, static_cast<double>(end - *start) / sampleRate});
        start.reset();
        crossings.clear();
    };
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Run& run = runs[i];
        if (run.sign == 0) {
            if (start) close(run.start);
            continue;
        }
        const bool nextAgrees =
            i + 1 < runs.size() && runs[i + 1].sign != 0 && sameHalfPeriod(run.length, runs[i + 1].length);
        const bool changes = start && i > 0 && !sameHalfPeriod(runs[i - 1].length, run.length) &&
                             nextAgrees && crossings.size() > 1;
        if (changes) {
            // The mixed half period at the join belongs to neither tone's
            // frequency; the tone before ends where this one starts.
            const std::size_t joinAt = run.start;
            crossings.pop_back();
            close(joinAt);
            start = joinAt;
            crossings.push_back(joinAt);
            continue;
        }
        if (!start)
            start = run.start;
        else
            crossings.push_back(run.start);
    }
    if (start) close(samples.size());
    return tones;
}

struct Asked {
    int frequencyHz;
    double ticks;
};

::testing::AssertionResult matches(const FoundTone& found, const Asked& asked) {
    const double lengthTicks = found.lengthSeconds / tick;
    if (std::abs(found.frequencyHz - asked.frequencyHz) <= 0.03 * asked.frequencyHz &&
        std::abs(lengthTicks - asked.ticks) <= 0.03 * asked.ticks) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "found " << found << ", asked " << asked.frequencyHz << " Hz for " << asked.ticks << " ticks";
}

// Where the asked tones come one after the other among the found ones.
std::optional<std::size_t> findSequence(const std::vector<FoundTone>& found,
                                        const std::vector<Asked>& asked) {
    for (std::size_t at = 0; at + asked.size() <= found.size(); ++at) {
        bool all = true;
        for (std::size_t k = 0; k < asked.size() && all; ++k) all = matches(found[at + k], asked[k]);
        if (all) return at;
    }
    return std::nullopt;
}

std::string describe(const std::vector<FoundTone>& tones) {
    std::ostringstream out;
    for (const FoundTone& tone : tones) out << "  " << tone << "\n";
    return out.str();
}

std::string samplesFile(const std::string& name) {
    return ::testing::TempDir() + "twentyone_" + name + "_" + std::to_string(getpid()) + ".raw";
}

Launch withDiskAudio(Launch launch, const std::string& file) {
    launch.setEnvironment("SDL_AUDIODRIVER", "disk");
    launch.setEnvironment("SDL_DISKAUDIOFILE", file);
    launch.setEnvironment("SDL_DISKAUDIODELAY", "0");
    return launch;
}

// A directory that LD_LIBRARY_PATH puts before the system's, holding under
// both of SDL's names either a file that is no library at all (a missing
// SDL) or a library without SDL's functions (the C library: a broken SDL).
class StandInSoundLibrary {
public:
    enum class Kind { notALibrary, withoutSdlsFunctions };

    explicit StandInSoundLibrary(Kind kind)
        : directory_(samplesFile(kind == Kind::notALibrary ? "no_sdl" : "bad_sdl")) {
        EXPECT_EQ(::mkdir(directory_.c_str(), 0700), 0) << directory_;
        Dl_info c{};
        EXPECT_NE(::dladdr(reinterpret_cast<void*>(&std::fopen), &c), 0);
        for (const char* name : names) {
            const std::string path = directory_ + "/" + name;
            if (kind == Kind::notALibrary) {
                std::ofstream(path) << "not a shared library\n";
            } else {
                EXPECT_EQ(::symlink(c.dli_fname, path.c_str()), 0) << path;
            }
        }
    }
    ~StandInSoundLibrary() {
        for (const char* name : names) ::unlink((directory_ + "/" + name).c_str());
        ::rmdir(directory_.c_str());
    }
    StandInSoundLibrary(const StandInSoundLibrary&) = delete;
    StandInSoundLibrary& operator=(const StandInSoundLibrary&) = delete;

    // The launch with this library in SDL's place, and the disk driver
    // asked for, whose file a library that loaded would write.
    Launch in(Launch launch, const std::string& samples) const {
        launch.setEnvironment("LD_LIBRARY_PATH", directory_);
        return withDiskAudio(std::move(launch), samples);
    }

private:
    static constexpr const char* names[] = {"libSDL2-2.0.so.0", "libSDL2.so"};
    std::string directory_;
};

bool fileExists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

// The first minutes-and-seconds seed whose hand the player wins by standing
// on a hard 17 to 20 (no ace, so standing is the correct choice): the
// dealer's face-up card, the player's two, then the dealer's cards.
int seedWonByStanding() {
    for (int seed = 0; seed < 6000; ++seed) {
        if (seed % 100 >= 60) continue;
        const std::vector<Card> cards = cardsOfSeed(seed, 12);
        const float player = cards[1].cardPoints + cards[2].cardPoints;
        if (cards[1].cardAce + cards[2].cardAce > 0 || player < 17 || player > 20) continue;
        float hard = cards[0].cardPoints + cards[3].cardPoints;
        bool ace = cards[0].cardAce + cards[3].cardAce > 0;
        if (ace && hard == 11) continue;  // the dealer's natural
        std::size_t next = 4;
        auto total = [&] { return ace && hard + 10 <= 21 ? hard + 10 : hard; };
        while (total() < 17) {
            hard += cards[next].cardPoints;
            ace = ace || cards[next].cardAce > 0;
            ++next;
        }
        if (total() > 21 || total() < player) return seed;
    }
    return -1;
}

Launch atSeed(int seed) {
    Launch launch;
    char time[32];
    std::snprintf(time, sizeof time, "2026-12-20 10:%02d:%02d", seed / 100, seed % 100);
    launch.wrapper = {"faketime", "-f", time};
    launch.setEnvironment("FAKETIME_DONT_FAKE_MONOTONIC", "1");
    return launch;
}

bool reachHand(PtyTerminal& terminal) {
    if (!terminal.waitForText(titlePrompt)) return false;
    terminal.send("x");
    if (!terminal.waitForText(menuQuit)) return false;
    terminal.send("p");
    return terminal.waitUntil([&] { return waitsForAChoice(terminal); });
}

// Stands and waits for the hand's end; the seconds it took.
double standAndWaitForTheWin(PtyTerminal& terminal) {
    const auto standAt = Clock::now();
    terminal.send("s");
    const bool won = terminal.waitUntil([&] {
        return rowShows(terminal, choiceRow, quitBox) && scoreboardCounter(terminal, "Player Wins=") == 1 &&
               terminal.row(25).find("$101.00") != std::string::npos;
    });
    EXPECT_TRUE(won) << terminal.screenText();
    return std::chrono::duration<double>(Clock::now() - standAt).count();
}

// Quits from the main menu: the end lets the last tone be heard before it
// closes the device.
void quitFromTheMenu(PtyTerminal& terminal) {
    ASSERT_TRUE(terminal.waitForText(menuQuit)) << terminal.screenText();
    terminal.send("q");
    EXPECT_EQ(terminal.waitForExit().exitCode, 0);
}

// SIGTERM ends the program through its one way out, at once: the sound is
// cut short.
void endProgram(PtyTerminal& terminal) {
    terminal.signal(SIGTERM);
    // Under faketime the signal also ends the wrapper, which reports it.
    const Ending ending = terminal.waitForExit();
    EXPECT_TRUE(ending.exitCode == 143 || ending.signal == SIGTERM) << ending.exitCode;
}

TEST(Sound, TheTitlesClicksToneAndKeyToneReachTheSoundCard) {
    const std::string file = samplesFile("title");
    {
        PtyTerminal terminal(withDiskAudio(Launch{}, file));
        ASSERT_TRUE(terminal.waitForText(titlePrompt)) << terminal.screenText();
        terminal.send("x");
        quitFromTheMenu(terminal);
    }
    const std::vector<FoundTone> tones = tonesIn(readSamples(file));
    std::remove(file.c_str());
    const std::vector<Asked> asked = {{100, 0.3}, {100, 0.3}, {600, 0.75}, {200, 0.75}};
    ASSERT_GE(tones.size(), asked.size()) << describe(tones);
    for (std::size_t i = 0; i < asked.size(); ++i) EXPECT_TRUE(matches(tones[i], asked[i]));
    // The two clicks come with the cards, a standard pause of 0.25 s apart.
    EXPECT_NEAR(tones[1].startSeconds - tones[0].startSeconds, 0.25 + 0.3 * tick, 0.03) << describe(tones);
}

TEST(Sound, TheWinTuneOfAnOrdinaryHandSoundsWithoutAGap) {
    const int seed = seedWonByStanding();
    ASSERT_GE(seed, 0);
    const std::string file = samplesFile("win");
    {
        PtyTerminal terminal(withDiskAudio(atSeed(seed), file));
        ASSERT_TRUE(reachHand(terminal)) << terminal.screenText();
        standAndWaitForTheWin(terminal);
        terminal.send("q");
        quitFromTheMenu(terminal);
    }
    const std::vector<FoundTone> tones = tonesIn(readSamples(file));
    std::remove(file.c_str());
    const auto at = findSequence(tones, {{700, 2}, {900, 2}, {800, 5}});
    ASSERT_TRUE(at) << "seed " << seed << ", tones:\n" << describe(tones);
    for (std::size_t k = *at + 1; k < *at + 3; ++k) {
        EXPECT_NEAR(tones[k].startSeconds, tones[k - 1].startSeconds + tones[k - 1].lengthSeconds, 0.001)
            << describe(tones);
    }
}

// The same hand muted and with no device to be had: the same screens, at
// the same pace.
TEST(Sound, WithoutADeviceTheProgramPlaysOnAtItsPace) {
    const int seed = seedWonByStanding();
    ASSERT_GE(seed, 0);
    const StandInSoundLibrary missing(StandInSoundLibrary::Kind::notALibrary);
    const StandInSoundLibrary broken(StandInSoundLibrary::Kind::withoutSdlsFunctions);
    const std::string file = samplesFile("no_library");
    struct Case {
        std::string name;
        std::vector<std::string> arguments;
        std::string driver;
        const StandInSoundLibrary* library = nullptr;
    };
    const std::vector<Case> cases = {{"muted", {"--mute"}, ""},
                                     {"dummy driver", {}, "dummy"},
                                     {"no such driver", {}, "nosuchdriver"},
                                     {"no sound library", {}, "", &missing},
                                     {"a broken sound library", {}, "", &broken}};
    std::vector<double> handSeconds;
    std::vector<std::string> screens;
    for (const Case& c : cases) {
        Launch launch = c.library ? c.library->in(atSeed(seed), file) : atSeed(seed);
        launch.arguments = c.arguments;
        if (!c.driver.empty()) launch.setEnvironment("SDL_AUDIODRIVER", c.driver);
        {
            PtyTerminal terminal(launch);
            ASSERT_TRUE(reachHand(terminal)) << c.name << "\n" << terminal.screenText();
            handSeconds.push_back(standAndWaitForTheWin(terminal));
            screens.push_back(terminal.screenText());
            endProgram(terminal);
        }
        // Without the library nothing reached a device.
        EXPECT_FALSE(fileExists(file)) << c.name;
        std::remove(file.c_str());
    }
    for (std::size_t i = 1; i < cases.size(); ++i) {
        // No library's message on the screen: the hand's last picture is the
        // muted one.
        EXPECT_EQ(screens[i].find("ALSA"), std::string::npos) << screens[i];
        EXPECT_EQ(screens[i].find("SDL"), std::string::npos) << screens[i];
        EXPECT_EQ(screens[i].substr(screens[i].rfind("Dealer Wins=")),
                  screens[0].substr(screens[0].rfind("Dealer Wins=")));
        // The dealer's pauses and the tunes take the same time whatever the
        // device; only a wait for the device would add to it.
        EXPECT_NEAR(handSeconds[i], handSeconds[0], 0.25) << cases[i].name;
    }
}

// The beep of a warning (a hit where standing is correct) sounds on the
// sound card when there is one, rings the terminal's bell when there is
// none, and muted is nothing at all.
TEST(Sound, TheWarningsBeepRingsTheTerminalsBellOnlyWithoutASoundCard) {
    const int seed = seedWonByStanding();
    ASSERT_GE(seed, 0);
    const std::string file = samplesFile("beep");
    const StandInSoundLibrary missing(StandInSoundLibrary::Kind::notALibrary);
    struct Case {
        std::string name;
        std::vector<std::string> arguments;
        std::string driver;
        int bells;
    };
    const std::vector<Case> cases = {{"no sound card", {}, "nosuchdriver", 1},
                                     {"no sound library", {}, "", 1},
                                     {"muted", {"--mute"}, "", 0},
                                     {"a sound card", {}, "disk", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch launch = c.driver == "disk" ? withDiskAudio(atSeed(seed), file) : atSeed(seed);
        if (c.name == "no sound library") launch = missing.in(std::move(launch), file);
        launch.arguments = c.arguments;
        if (c.driver != "disk" && !c.driver.empty()) launch.setEnvironment("SDL_AUDIODRIVER", c.driver);
        {
            PtyTerminal terminal(launch);
            ASSERT_TRUE(reachHand(terminal)) << terminal.screenText();
            const int bellsBefore = terminal.bells();
            terminal.send("h");
            ASSERT_TRUE(terminal.waitForText("Would you like to change your choice from HIT to STAND"))
                << terminal.screenText();
            // Time for the beep to reach the sound card (its 0.125 s and a
            // few buffers), and for a second bell to show, before the signal
            // cuts the sound short.
            terminal.waitUntil([] { return false; }, milliseconds(400));
            EXPECT_EQ(terminal.bells() - bellsBefore, c.bells);
            endProgram(terminal);
        }
        if (c.driver == "disk") {
            const std::vector<FoundTone> tones = tonesIn(readSamples(file));
            std::remove(file.c_str());
            EXPECT_TRUE(findSequence(tones, {{800, 0.125 / tick}})) << describe(tones);
        }
    }
}

// Keys typed ahead make a tune of their tones: the title's tone, the reject
// tone of each key that no wait takes (the title's any-key wait, then five
// keys the menu refuses) and the accept tone of the q that ends the
// program. Each tone is asked for while the one before still sounds, so it
// starts exactly where that one ends, however late the program's wait for
// it woke; the six reject tones sound as one.
TEST(Sound, TheTonesOfKeysTypedAheadJoinWithoutAGapInEveryRun) {
    constexpr int runs = 20;
    constexpr double tuneTicks = 0.75 + 6 * 0.75 + 0.3;
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        const std::string file = samplesFile("typed_ahead");
        {
            PtyTerminal terminal(withDiskAudio(Launch{}, file));
            // The second card is on the table; the title's tone comes after
            // one more pause.
            ASSERT_TRUE(terminal.waitForText("Jack")) << terminal.screenText();
            terminal.send("xXXXXXq");
            ASSERT_EQ(terminal.waitForExit().exitCode, 0) << terminal.screenText();
        }
        const std::vector<FoundTone> tones = tonesIn(readSamples(file));
        std::remove(file.c_str());
        const auto first = std::find_if(tones.begin(), tones.end(), [](const FoundTone& tone) {
            return matches(tone, {600, 0.75});
        });
        ASSERT_NE(first, tones.end()) << describe(tones);
        // At a join the half period that mixes two frequencies goes to the
        // tone before, so a note is found up to half a period short or long;
        // the end of the tune is its first 800 Hz stretch.
        const auto last = std::find_if(
            first, tones.end(), [](const FoundTone& tone) { return std::abs(tone.frequencyHz - 800) < 24; });
        ASSERT_NE(last, tones.end()) << describe(tones);
        for (auto tone = first + 1; tone <= last; ++tone) {
            const double gap = tone->startSeconds - (tone[-1].startSeconds + tone[-1].lengthSeconds);
            EXPECT_LE(gap, 0.001) << describe(tones);
        }
        EXPECT_NEAR(last->startSeconds + last->lengthSeconds - first->startSeconds, tuneTicks * tick, 0.001)
            << describe(tones);
    }
}

// The disk driver's device writing into a FIFO that the test reads: the
// device's every opening is a new writer, and its closing the end of the
// file, so the reads come in one stretch of samples for each time the
// device was open.
class DeviceOpenings {
public:
    struct Opening {
        Clock::time_point openedAt;
        Clock::time_point closedAt;
        std::vector<std::int16_t> samples;
    };

    DeviceOpenings() {
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
        reader_ = std::thread([this] { read(); });
    }
    ~DeviceOpenings() {
        stop_ = true;
        // A reader waiting for the next writer gets this one, and its end.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
        reader_.join();
        ::unlink(path.c_str());
    }
    DeviceOpenings(const DeviceOpenings&) = delete;
    DeviceOpenings& operator=(const DeviceOpenings&) = delete;

    // The openings whose device has closed.
    std::vector<Opening> closed() const {
        const std::lock_guard lock(mutex_);
        return closed_;
    }

    const std::string path = samplesFile("device_openings");

private:
    void read() {
        while (!stop_) {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) return;
            Opening opening{Clock::now(), {}, {}};
            std::int16_t buffer[4096];
            std::vector<std::uint8_t> bytes;
            for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
                const auto* first = reinterpret_cast<const std::uint8_t*>(buffer);
                bytes.insert(bytes.end(), first, first + got);
            }
            ::close(fd);
            opening.closedAt = Clock::now();
            opening.samples.resize(bytes.size() / 2);
            std::memcpy(opening.samples.data(), bytes.data(), opening.samples.size() * 2);
            const std::lock_guard lock(mutex_);
            if (!stop_) closed_.push_back(std::move(opening));
        }
    }

    std::atomic<bool> stop_ = false;
    mutable std::mutex mutex_;
    std::vector<Opening> closed_;
    std::thread reader_;
};

// After the title's tones the device closes (no audio thread renders the
// silence of the title's wait); the key's tone opens it again, and is heard
// as soon as a tone of an open device would be: four buffers of 512 samples
// after its moment, within 50 ms.
TEST(Sound, AQuietSpellClosesTheDeviceAndTheNextToneStillSoundsOnTime) {
    constexpr double bufferSeconds = 512.0 / sampleRate;
    const DeviceOpenings openings;
    Launch launch = withDiskAudio(Launch{}, openings.path);
    PtyTerminal terminal(launch);
    ASSERT_TRUE(terminal.waitForText(titlePrompt)) << terminal.screenText();
    const auto promptAt = Clock::now();
    ASSERT_TRUE(terminal.waitUntil([&] { return !openings.closed().empty(); }, seconds(4)))
        << "the device is still open";
    const double restedAfter =
        std::chrono::duration<double>(openings.closed()[0].closedAt - promptAt).count();
    EXPECT_GT(restedAfter, 1.0);
    EXPECT_LT(restedAfter, 3.0);
    const std::vector<FoundTone> titleTones = tonesIn(openings.closed()[0].samples);
    EXPECT_TRUE(findSequence(titleTones, {{100, 0.3}, {100, 0.3}, {600, 0.75}})) << describe(titleTones);

    const auto keyAt = Clock::now();
    terminal.send("x");
    quitFromTheMenu(terminal);
    const std::vector<DeviceOpenings::Opening> all = openings.closed();
    ASSERT_EQ(all.size(), 2u);
    const std::vector<FoundTone> keyTones = tonesIn(all[1].samples);
    ASSERT_FALSE(keyTones.empty());
    EXPECT_TRUE(matches(keyTones[0], {200, 0.75})) << describe(keyTones);
    // The first sample is heard two buffers after the device takes it.
    const double heardAfter = std::chrono::duration<double>(all[1].openedAt - keyAt).count() +
                              keyTones[0].startSeconds + 2 * bufferSeconds;
    EXPECT_LT(heardAfter, 0.05) << describe(keyTones);
}

// A FIFO that takes a device's first few buffers and then nothing until
// released: the device's thread blocks in its write, and closing the device,
// which joins that thread, waits as long (as a close on a sound server with a
// large latency waits for what the stream still holds).
class HeldFifo {
public:
    HeldFifo() {
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
        // Open for both ends, so that the device's opening never waits.
        fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        EXPECT_GE(fd_, 0) << path;
        ::fcntl(fd_, F_SETPIPE_SZ, 4096);
    }
    ~HeldFifo() {
        release();
        stop_ = true;
        const char wake = 0;
        EXPECT_EQ(::write(fd_, &wake, 1), 1);  // the drain's last read
        drain_.join();
        ::close(fd_);
        ::unlink(path.c_str());
    }
    HeldFifo(const HeldFifo&) = delete;
    HeldFifo& operator=(const HeldFifo&) = delete;

    void release() {
        if (drain_.joinable()) return;
        drain_ = std::thread([this] {
            char buffer[4096];
            while (!stop_ && ::read(fd_, buffer, sizeof buffer) > 0) {
            }
        });
    }

    const std::string path = samplesFile("held");

private:
    int fd_ = -1;
    std::atomic<bool> stop_ = false;
    std::thread drain_;
};

// A device at rest whose close is held up (its FIFO stops taking samples)
// keeps no tone waiting: the key's tone, typed while that close goes on,
// opens a new device (the driver's file now names another FIFO) and is heard
// within 50 ms of its moment, as on an open device.
TEST(Sound, AToneTypedWhileTheDeviceAtRestStillClosesSoundsOnTimeOnANewDevice) {
    constexpr double bufferSeconds = 512.0 / sampleRate;
    HeldFifo held;
    const DeviceOpenings openings;
    const std::string link = samplesFile("device_link");
    ASSERT_EQ(::symlink(held.path.c_str(), link.c_str()), 0) << link;
    Launch launch = withDiskAudio(Launch{}, link);
    PtyTerminal terminal(launch);
    ASSERT_TRUE(terminal.waitForText(titlePrompt)) << terminal.screenText();
    const auto promptAt = Clock::now();
    const std::string next = link + ".next";
    ASSERT_EQ(::symlink(openings.path.c_str(), next.c_str()), 0) << next;
    ASSERT_EQ(::rename(next.c_str(), link.c_str()), 0) << link;
    // The title's tones have ended and the device has rested well before
    // this (AQuietSpellClosesTheDeviceAndTheNextToneStillSoundsOnTime).
    std::this_thread::sleep_until(promptAt + seconds(4));

    const auto keyAt = Clock::now();
    terminal.send("x");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    held.release();
    quitFromTheMenu(terminal);
    ::unlink(link.c_str());
    const std::vector<DeviceOpenings::Opening> all = openings.closed();
    ASSERT_EQ(all.size(), 1u);
    const std::vector<FoundTone> keyTones = tonesIn(all[0].samples);
    ASSERT_FALSE(keyTones.empty());
    EXPECT_TRUE(matches(keyTones[0], {200, 0.75})) << describe(keyTones);
    const double heardAfter = std::chrono::duration<double>(all[0].openedAt - keyAt).count() +
                              keyTones[0].startSeconds + 2 * bufferSeconds;
    EXPECT_LT(heardAfter, 0.05) << describe(keyTones);
}

bool mapsSdl(int pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("libSDL2") != std::string::npos) return true;
    }
    return false;
}

// SDL2 is no library of the program's start: it is loaded once the first
// frame is out, and never when muted, nor for the options that only print
// (the loader's own list of what it loads shows it).
TEST(Sound, TheSoundLibraryLoadsAfterTheFirstFrameAndNeverWhenMuted) {
    for (const bool muted : {true, false}) {
        SCOPED_TRACE(muted ? "muted" : "dummy driver");
        Launch launch;
        if (muted) launch.arguments = {"--mute"};
        launch.setEnvironment("SDL_AUDIODRIVER", "dummy");
        PtyTerminal terminal(launch);
        ASSERT_TRUE(terminal.waitForText(titlePrompt)) << terminal.screenText();
        EXPECT_EQ(mapsSdl(terminal.programPid()), !muted);
        endProgram(terminal);
    }
    for (const char* option : {"--version", "--help", "--odds"}) {
        const std::string command =
            std::string("LD_DEBUG=files ") + TWENTYONE_BINARY + " " + option + " 2>&1 >/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string loaded;
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            loaded.append(buffer, got);
        EXPECT_EQ(::pclose(pipe), 0) << option;
        EXPECT_NE(loaded.find("libc.so"), std::string::npos) << option << ": no list of the loader's";
        EXPECT_EQ(loaded.find("libSDL2"), std::string::npos) << option;
    }
}

// A sound server that takes the connection and never says a word: a UNIX
// socket that listens and never accepts.
class SilentSoundServer {
public:
    SilentSoundServer() : path_(samplesFile("silent_server")) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path_.copy(address.sun_path, sizeof address.sun_path - 1);
        ::unlink(path_.c_str());
        const bool listening =
            ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(fd_, 16) == 0;
        EXPECT_TRUE(listening) << path_;
    }
    ~SilentSoundServer() {
        ::close(fd_);
        ::unlink(path_.c_str());
    }
    SilentSoundServer(const SilentSoundServer&) = delete;
    SilentSoundServer& operator=(const SilentSoundServer&) = delete;

    std::string address() const { return "unix:" + path_; }

private:
    std::string path_;
    int fd_ = -1;
};

// A FIFO that no one reads: the disk driver's device never takes a sample.
struct UnreadFifo {
    UnreadFifo() { EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path; }
    ~UnreadFifo() { ::unlink(path.c_str()); }
    UnreadFifo(const UnreadFifo&) = delete;
    UnreadFifo& operator=(const UnreadFifo&) = delete;

    std::string path = samplesFile("unread_fifo");
};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A sound server or device that hangs inside the sound library holds
// neither the end of the program nor a signal that ends it: a quit at the
// menu ends within the last tone (the accept tone of 16 ms) and half a
// second, a signal at once, also one that comes during the end's wait for
// the sound.
TEST(Sound, AHangingSoundServerOrDeviceHoldsNeitherTheEndNorASignal) {
    const SilentSoundServer server;
    const UnreadFifo fifo;
    struct Hang {
        std::string name;
        std::map<std::string, std::string> environment;
    };
    const std::vector<Hang> hangs = {
        {"a sound server that never answers",
         {{"SDL_AUDIODRIVER", "pulseaudio"}, {"PULSE_SERVER", server.address()}}},
        {"a device that never takes a sample",
         {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", fifo.path}}},
    };
    struct End {
        std::string name;
        // Gives the moment of the key or the signal that ends the program.
        std::function<Clock::time_point(PtyTerminal&)> action;
        double withinSeconds;
        int exitCode;
    };
    // Generous against a loaded machine; before, the end took 29 s or never came.
    const std::vector<End> ends = {
        {"q at the menu",
         [](PtyTerminal& terminal) {
             terminal.send("q");
             return Clock::now();
         },
         1.0, 0},
        {"SIGTERM at the menu",
         [](PtyTerminal& terminal) {
             terminal.signal(SIGTERM);
             return Clock::now();
         },
         0.3, 128 + SIGTERM},
        {"SIGINT during the end's wait",
         [](PtyTerminal& terminal) {
             terminal.send("q");
             // The terminal is given back before the end waits for the sound.
             EXPECT_TRUE(terminal.waitUntil([&] { return !terminal.onAlternateScreen(); }));
             terminal.signal(SIGINT);
             return Clock::now();
         },
         0.3, 128 + SIGINT},
    };
    for (const Hang& hang : hangs) {
        for (const End& end : ends) {
            SCOPED_TRACE(hang.name + ", " + end.name);
            Launch launch;
            for (const auto& [name, value] : hang.environment) launch.setEnvironment(name, value);
            PtyTerminal terminal(launch);
            ASSERT_TRUE(terminal.waitForText(titlePrompt)) << terminal.screenText();
            terminal.send("x");
            ASSERT_TRUE(terminal.waitForText(menuQuit)) << terminal.screenText();
            const auto endAt = end.action(terminal);
            const Ending ending = terminal.waitForExit(seconds(3));
            const double took = secondsSince(endAt);
            EXPECT_TRUE(ending.ended) << "still running after " << took << " s";
            EXPECT_LT(took, end.withinSeconds);
            EXPECT_EQ(ending.exitCode, end.exitCode);
            EXPECT_TRUE(terminal.cursorVisible());
            EXPECT_FALSE(terminal.onAlternateScreen());
        }
    }
}

}  // namespace
}  // namespace twentyone::e2e
