// Whole sessions on the in-memory console, from the title screen to the
// verdict: the keys come from a script, the cards are chosen, and each run
// ends where the program ends, in the verdict and its exit code.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game_records.h"
#include "hand_console.h"
#include "pc_keys.h"
#include "rules/odds.h"
#include "screens/product_texts.h"
#include "session/decision_report.h"
#include "session/run_program.h"
#include "trimmed.h"
#include "verdict_lines.h"

namespace twentyone {
namespace {

using testing::cellsText;
using testing::HandConsole;
using testing::rowText;
using testing::ScriptEnded;
using testing::trimmed;
using namespace testing::keys;
using namespace testing::verdict;

const Text anyKey = " ";

constexpr double secondsBetweenKeys = 1000;  // far longer than any hand
constexpr double typedAheadSeconds = 0.001;  // before the program has looked again

// A key of the script. Most keys come long after the one before, so that each
// is taken by a wait of its own; a key typed ahead comes while the program is
// still busy, so that the next settlement takes it without waiting.
struct Key {
    // Implicit, so that a script reads as a list of keys.
    Key(const char* k) : key(k) {}
    Key(Text k) : key(std::move(k)) {}
    Text key;
    double afterSeconds = secondsBetweenKeys;
};

Key typedAhead(Text key) {
    Key k(std::move(key));
    k.afterSeconds = typedAheadSeconds;
    return k;
}

// One hand: its cards in the order they are drawn (the dealer's face-up card,
// the player's two, the player's hits, then the dealer's hole card and draws)
// and the keys of its decisions.
struct HandScript {
    std::vector<std::string> cards;
    std::vector<Key> keys;
};

// Against the dealer's 10 and 8: 19 stands and wins, 17 stands and loses.
const HandScript win19{{"10", "10", "9", "8"}, {"s"}};
const HandScript lose17{{"10", "10", "7", "8"}, {"s"}};
// A hard 12 against a 10 should hit: standing is warned about and kept with N.
const HandScript warnedStandOn12{{"10", "10", "2", "8"}, {"s", "n"}};
// A natural against the dealer's 10 and 5 wins $1.50 and asks nothing.
const HandScript natural{{"10", "Ace", "King", "5"}, {}};

std::vector<std::string> rowsOf(const Screen& screen) {
    std::vector<std::string> rows;
    for (int row = 1; row <= screenRows; ++row) rows.push_back(rowText(screen, row));
    return rows;
}

bool isMainMenu(const Screen& screen) { return cellsText(screen, 3, 53, 25) == "      Rules of Play      "; }

// One run of the program on its own console.
struct SessionRun {
    explicit SessionRun(std::vector<std::string> arguments = {}) : t(std::move(arguments)) {
        // The cards are chosen from the first picture after the seed, which is
        // the first menu's: the seed must not count as a draw of a chosen card.
        t.terminal.deal(game.run.random);
        t.terminal.onShow = [this](const Screen& screen) {
            if (dealing || !isMainMenu(screen)) return;
            dealing = true;
            t.terminal.chooseCards(cards);
        };
    }

    // Types the keys; gives the number of the key wait that takes the first
    // of them, the title's wait being 0. A key typed ahead is taken without a
    // wait.
    std::size_t type(const std::vector<Key>& keys) {
        const std::size_t first = keyWaits;
        for (const Key& key : keys) {
            lastKeyAt += key.afterSeconds;
            t.terminal.type(key.key, lastKeyAt);
            if (key.afterSeconds == secondsBetweenKeys) ++keyWaits;
        }
        return first;
    }
    // Deals the hand's cards and types its decisions; gives its first key.
    std::size_t play(const HandScript& hand) {
        cards.insert(cards.end(), hand.cards.begin(), hand.cards.end());
        return type(hand.keys);
    }

    // Runs the program to its end; the exit code, or -1 when it was left
    // waiting for a key that the script does not have.
    int run() {
        try {
            runProgram(t.console, game.run, game.session, t.history);
        } catch (const ProgramExit& exit) {
            return exit.exitCode;
        } catch (const ScriptEnded&) {
        }
        return -1;
    }

    // The screen as it stood at key wait n.
    const Screen& screenAtKey(std::size_t n) const {
        static const Screen none;
        const auto& screens = t.terminal.keyWaitScreens;
        return n < screens.size() ? screens[n] : none;
    }
    // The verdict's rows from row 3 on, without their trailing blanks and
    // without the empty rows after the last message.
    std::vector<std::string> verdict() const {
        std::vector<std::string> rows;
        for (int row = 3; row <= screenRows; ++row) rows.push_back(trimmed(rowText(t.console.screen(), row)));
        while (!rows.empty() && rows.back().empty()) rows.pop_back();
        return rows;
    }

    HandConsole t;
    testing::GameRecords game;
    std::vector<std::string> cards;
    bool dealing = false;
    double lastKeyAt = t.clock.now;
    std::size_t keyWaits = 0;
};

// Play, hand after hand with S and the question answered P, Q after the last
// hand, the menu again and its Quit: the verdict judges the bankroll of the
// session just played.
TEST(Session, HandsThenQuitFromTheMenuJudgeTheSessionsBankroll) {
    struct Case {
        const char* what;
        std::vector<HandScript> hands;
        float bankroll, playerWins, dealerWins, blackjacks;
        std::vector<std::string> verdict;
    };
    const Case cases[] = {
        {"a natural and a win", {natural, win19}, 102.5, 2, 0, 1, aheadLines},
        {"a warned stand and a loss", {warnedStandOn12, lose17}, 98, 0, 2, 0, smallLossLines},
        {"a win and a loss", {win19, lose17}, 100, 1, 1, 0, evenLines},
        {"101 losses", std::vector<HandScript>(101, lose17), -1, 0, 101, 0,
         joined(smallLossLines, debtLines)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SessionRun run;
        run.type({anyKey, "p"});
        for (std::size_t hand = 0; hand < c.hands.size(); ++hand) {
            if (hand > 0) run.type({"p"});
            run.play(c.hands[hand]);
        }
        run.type({"q"});
        const std::size_t quit = run.type({"q"});

        EXPECT_EQ(run.run(), 0);
        EXPECT_TRUE(isMainMenu(run.screenAtKey(quit))) << "the question's Q leads to the menu";
        EXPECT_EQ(run.verdict(), c.verdict);
        EXPECT_EQ(run.game.session.score.bankroll, c.bankroll);
        EXPECT_EQ(run.game.session.score.playerWins, c.playerWins);
        EXPECT_EQ(run.game.session.score.dealerWins, c.dealerWins);
        EXPECT_EQ(run.game.session.score.blackjacks, c.blackjacks);
        EXPECT_EQ(run.t.terminal.cardsDrawn(), static_cast<int>(run.cards.size()));
    }
}

// The record of the decisions, each with its first choice and the one
// taken: a stand on 12 against a 10 kept twice after its warning, a hit on
// 13 against a 2 kept, the same stand changed to the hit at the warning, and
// a natural, which asks nothing. The verdict is as ever; the report follows
// it when the program has ended and counts the first choices: the stand
// turned round is a mistake too, though the hit it became gave nothing away.
TEST(Session, TheReportCountsTheFirstChoices) {
    const HandScript hitOn13{{"2", "10", "3", "5", "10", "7"}, {"h", "n", "s"}};    // 18 against 19
    const HandScript changedTo12Hit{{"10", "10", "2", "5", "8"}, {"s", "y", "s"}};  // 17 against 18
    SessionRun run;
    run.type({anyKey, "p"});
    const std::vector<HandScript> hands = {warnedStandOn12, warnedStandOn12, hitOn13, changedTo12Hit,
                                           natural};
    for (std::size_t hand = 0; hand < hands.size(); ++hand) {
        if (hand > 0) run.type({"p"});
        run.play(hands[hand]);
    }
    run.type({"q", "q"});

    EXPECT_EQ(run.run(), 0);
    EXPECT_EQ(run.verdict(), smallLossLines);
    EXPECT_EQ(run.game.session.score.bankroll, 97.5);
    ASSERT_EQ(run.game.run.decisions.size(), 6U);
    const Decision& changed = run.game.run.decisions[4];
    EXPECT_EQ(changed.hardTotal, 12);
    EXPECT_EQ(changed.dealerCard, 10);
    EXPECT_EQ(changed.correct, Choice::hit);
    EXPECT_EQ(changed.first, Choice::stand) << "the first choice, before the warning";
    EXPECT_EQ(changed.taken, Choice::hit) << "the warning's answer";
    ASSERT_TRUE(changed.aids.has_value());
    EXPECT_TRUE(changed.aids->warningShown && changed.aids->warningChanged);
    // The history is handed the same decisions, each as it is taken.
    const std::vector<Decision>& kept = run.t.history.kept;
    ASSERT_EQ(kept.size(), 6U);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const Decision& decision = run.game.run.decisions[i];
        EXPECT_EQ(kept[i].hardTotal, decision.hardTotal) << i;
        EXPECT_EQ(kept[i].softTotal, decision.softTotal) << i;
        EXPECT_EQ(kept[i].dealerCard, decision.dealerCard) << i;
        EXPECT_EQ(kept[i].correct, decision.correct) << i;
        EXPECT_EQ(kept[i].first, decision.first) << i;
        EXPECT_EQ(kept[i].taken, decision.taken) << i;
        EXPECT_EQ(kept[i].decidedAt, run.t.clock.unixAtNow) << i;
    }

    const OddsTable odds = computeOdds();
    const CellOdds& twelve = odds.cell(false, 12, 10);
    const CellOdds& thirteen = odds.cell(false, 13, 2);
    const double on12 = twelve.hitValue - twelve.standValue;
    const double on13 = thirteen.standValue - thirteen.hitValue;
    EXPECT_NEAR(on12, 0.1551, 0.00005);
    EXPECT_NEAR(on13, 0.0150, 0.00005);
    EXPECT_EQ(decisionReport(run.game.run),
              "Your play: 5 hands, 6 decisions, 2 right at the first choice (33.3%).\n"
              "Your most frequent mistakes (expected value given away on the $1 bet):\n"
              "  hard 12 against a 10: 3 times, $0.47 ($0.16 each)\n"
              "  hard 13 against a 2: once, $0.0150; a close call\n"
              "Expected value given away in this run: $0.33 (by your first choices: $0.48).\n");
}

// Each switch pressed twice is as it was: the warnings warn again and help
// shows nothing.
TEST(Session, SwitchesPressedTwiceAreBackAsBefore) {
    SessionRun run;
    run.type({anyKey, "w", "w", "h", "h"});
    const std::size_t play = run.type({"p"});
    const std::size_t decision = run.play(warnedStandOn12);
    run.type({"q", "q"});

    EXPECT_EQ(run.run(), 0);
    EXPECT_TRUE(run.game.run.switches.warningOn);
    EXPECT_FALSE(run.game.run.switches.helpOn);
    const Screen& menu = run.screenAtKey(play);
    EXPECT_EQ(cellsText(menu, 10, 5, 14), "Warning is ON ");
    EXPECT_EQ(cellsText(menu, 15, 5, 11), "Help is OFF");
    const Screen& atDecision = run.screenAtKey(decision);
    EXPECT_FALSE(atDecision.cell(21, 14).attribute.blinks()) << "H";
    EXPECT_FALSE(atDecision.cell(21, 28).attribute.blinks()) << "S";
    EXPECT_EQ(cellsText(run.screenAtKey(decision + 1), 20, 9, 9), "WARNING!!");
    EXPECT_EQ(run.verdict(), smallLossLines);
}

// Started with h, help is on from the first menu: the correct choice's letter
// blinks at every decision, and Enter takes it.
TEST(Session, TheArgumentHSwitchesHelpOnFromTheFirstMenu) {
    SessionRun run({"h"});
    run.type({anyKey});
    const std::size_t play = run.type({"p"});
    const std::size_t decision = run.play({win19.cards, {enter}});
    run.type({"q", "q"});

    EXPECT_EQ(run.run(), 0);
    EXPECT_EQ(cellsText(run.screenAtKey(play), 15, 5, 11), "Help is ON ");
    const Screen& atDecision = run.screenAtKey(decision);
    const Cell stand = atDecision.cell(21, 28);
    EXPECT_EQ(stand.code, 'S');
    EXPECT_TRUE(stand.attribute.blinks());
    EXPECT_EQ(stand.attribute.foreground(), 15);
    EXPECT_FALSE(atDecision.cell(21, 14).attribute.blinks()) << "Hit is not the choice";
    EXPECT_EQ(cellsText(run.screenAtKey(decision + 1), 17, 11, 21), "Player Stands with 19")
        << "Enter stood on the first two cards";
    EXPECT_TRUE(run.game.run.switches.helpOn);
    EXPECT_EQ(run.verdict(), aheadLines);
}

// Esc at the printing prompt prints nothing and leads back to the whole menu;
// the switches and the session are as they were.
TEST(Session, EscAtThePrintingPromptPrintsNothing) {
    SessionRun run;
    run.type({anyKey, "p"});
    run.play(win19);
    run.type({"q", "w", "h"});
    const std::size_t more = run.type({"m", anyKey, "y", esc});
    const std::size_t backAtMenu = run.type({"q"});

    EXPECT_EQ(run.run(), 0);
    EXPECT_EQ(run.t.printer.sends, 0);
    EXPECT_EQ(run.t.printer.printed, "");
    EXPECT_EQ(cellsText(run.screenAtKey(backAtMenu - 1), 8, 22, 21), "Press Esc. to Cancel.");
    EXPECT_EQ(rowsOf(run.screenAtKey(backAtMenu)), rowsOf(run.screenAtKey(more))) << "the menu drawn again";
    EXPECT_FALSE(run.game.run.switches.warningOn);
    EXPECT_TRUE(run.game.run.switches.helpOn);
    EXPECT_EQ(run.game.session.score.bankroll, 101);
    EXPECT_EQ(run.game.session.score.playerWins, 1);
    EXPECT_EQ(run.verdict(), aheadLines);
}

// The first lines of the order form as the printer takes them.
std::string formStart(std::size_t lines) {
    const std::string m = "   ";
    const std::vector<std::string> form = {
        m,
        m,
        m,
        m,
        m + std::string(product::publisherName),
        m + std::string(product::publisherPostalBox),
        m + std::string(product::publisherCityLine),
        m,
        m,
        "   Gentlemen:",
    };
    std::string bytes;
    for (std::size_t i = 0; i < lines; ++i) bytes += form.at(i) + "\r\n";
    return bytes;
}

// A printer that fails keeps what it took and gets nothing more; the fault
// screen takes a key and the menu comes back whole, with the switches and the
// session as they were.
TEST(Session, APrinterFaultKeepsWhatWasPrintedAndComesBackToTheMenu) {
    for (const int failingLine : {1, 10}) {
        SCOPED_TRACE(failingLine);
        SessionRun run;
        run.t.printer.failAtSend = failingLine;
        run.type({anyKey, "p"});
        run.play(win19);
        run.type({"q", "w", "h"});
        const std::size_t more = run.type({"m", anyKey, "y", enter});
        const std::size_t fault = run.type({anyKey});
        const std::size_t backAtMenu = run.type({"q"});

        EXPECT_EQ(run.run(), 0);
        EXPECT_EQ(run.t.printer.printed, formStart(static_cast<std::size_t>(failingLine) - 1));
        EXPECT_EQ(run.t.printer.sends, failingLine) << "nothing tried after the fault";
        const Screen& faultScreen = run.screenAtKey(fault);
        EXPECT_EQ(trimmed(rowText(faultScreen, 5)), std::string(25, ' ') + "Your Printer is not ready.");
        EXPECT_EQ(trimmed(rowText(faultScreen, 8)), std::string(25, ' ') + "Press any Key to Continue.");
        EXPECT_EQ(rowsOf(run.screenAtKey(backAtMenu)), rowsOf(run.screenAtKey(more)))
            << "the menu drawn again";
        EXPECT_FALSE(run.game.run.switches.warningOn);
        EXPECT_TRUE(run.game.run.switches.helpOn);
        EXPECT_EQ(run.game.session.score.bankroll, 101);
        EXPECT_EQ(run.game.session.score.playerWins, 1);
        EXPECT_EQ(run.verdict(), aheadLines);
    }
}

// An Esc typed during a hand is taken by its settlement, which still settles
// that hand; Q and Play start a new session, and its first settlement goes
// straight to the verdict, on the new session's $100.
TEST(Session, AnEscTakenAtASettlementEndsTheNextSessionAtItsFirstSettlement) {
    SessionRun run;
    run.type({anyKey, "p"});
    run.play(win19);
    run.type({typedAhead(esc)});
    const std::size_t question = run.type({"q"});
    run.type({"p"});
    const std::size_t secondDecision = run.play(win19);

    EXPECT_EQ(run.run(), 0) << "no question after the second hand";
    EXPECT_EQ(cellsText(run.screenAtKey(question), 21, 49, 16), "Player  WINS !!!");
    EXPECT_EQ(cellsText(run.screenAtKey(question), 25, 23, 14), "Player Wins= 1");
    EXPECT_EQ(run.t.terminal.cardsDrawn(), 8) << "the second hand is played out";
    EXPECT_EQ(cellsText(run.screenAtKey(secondDecision), 17, 11, 27), "Player is showing a Hard 19");
    EXPECT_EQ(run.game.session.score.playerWins, 0) << "but not settled";
    EXPECT_EQ(run.game.session.score.dealerWins, 0);
    EXPECT_EQ(run.game.session.score.bankroll, 100);
    EXPECT_TRUE(run.game.session.escapePending());
    EXPECT_EQ(run.verdict(), evenLines);
    // Its decision is kept, the hand itself is not counted.
    EXPECT_EQ(decisionReport(run.game.run),
              "Your play: 1 hand, 2 decisions, 2 right at the first choice (100.0%).\n"
              "Expected value given away in this run: $0.00.\n");
}

// Q at the question, then Play: the next hand's scoreboard starts again from
// $100.00 and three zeros.
TEST(Session, PlayAfterQuittingTheTableStartsANewSession) {
    SessionRun run;
    run.type({anyKey, "p"});
    run.play(natural);
    const std::size_t question = run.type({"q"});
    run.type({"p"});
    const std::size_t decision = run.play(win19);
    run.type({"q", "q"});

    EXPECT_EQ(run.run(), 0);
    struct Field {
        int column;
        std::string afterNatural, nextHand;
    };
    const Field fields[] = {
        {3, "Dealer Wins= 0", "Dealer Wins= 0"},
        {23, "Player Wins= 1", "Player Wins= 0"},
        {43, "Bankroll= $101.50", "Bankroll= $100.00"},
        {65, "BlackJacks= 1", "BlackJacks= 0"},
    };
    for (const auto& f : fields) {
        const auto size = static_cast<int>(f.nextHand.size());
        EXPECT_EQ(cellsText(run.screenAtKey(question), 25, f.column, size), f.afterNatural);
        EXPECT_EQ(cellsText(run.screenAtKey(decision), 25, f.column, size), f.nextHand);
    }
    EXPECT_EQ(run.game.session.score.bankroll, 101);
    EXPECT_EQ(run.game.session.score.blackjacks, 0);
    EXPECT_EQ(run.verdict(), aheadLines);
}

}  // namespace
}  // namespace twentyone
