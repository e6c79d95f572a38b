// The one record that holds every value of the program for the whole run,
// and the small result sets with which routines hand control on.
//
// The numbers that the texts show are single precision, as the game keeps
// them: totals, rows, columns and colours hold whole numbers, money holds
// halves. The counts of wins, naturals and hands are int; the scoreboard
// shows them through the same single-precision number text. Every text is a
// code page 437 byte string. The record starts with every number 0, every
// switch off, the ordinary mode and every text empty; start-up sets the few
// values that differ.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace twentyone {

// Code page 437 bytes, as the screen and the printer take them.
using Text = std::string;

enum class SessionState { starting, inMenu, playingHands, ending };
enum class AfterHand { nextHand, toMainMenu, toSummary };
enum class PlayerTurnEnd { stood, busted };
enum class Choice { hit, stand };
enum class Mode { ordinary, automatic };  // the automatic mode plays by itself

struct Hand {
    float hardTotal = 0;  // every ace counted 1; 0 again once the hand is over 21
    float softTotal = 0;  // hardTotal + 10 when the hand holds an ace
    float aceCount = 0;
    float cardCount = 0;  // the dealer's counts face-up cards only
    float bustTotal = 0;  // the hard total at the moment the hand went over 21
};

// The card just drawn; overwritten by every draw.
struct Card {
    Text cardName;         // "2" ... "10", "Jack", "Queen", "King", "Ace"
    float cardPoints = 0;  // 2 ... 10, faces 10, ace 1
    float cardAce = 0;     // 1 for an ace
    Text suitGlyph;        // one character: code 3, 4, 5 or 6
    float suitColour = 0;  // 4 for hearts and diamonds, 0 for clubs and spades
};

// A card picture on the table, kept so that the pictures a chart covers can
// be drawn again when it is taken away.
struct CardPicture {
    int row = 0;
    int column = 0;
    bool faceDown = false;  // the hole card
    Text cardName;
    Text suitGlyph;
    float suitColour = 0;
};

// The pictures of the hand on the table, one for each place; a picture
// drawn over another in its place replaces it.
struct TablePictures {
    static constexpr int capacity = 20;  // ten places for each hand
    std::array<CardPicture, capacity> pictures{};
    int count = 0;
};

// One decision of the player in ordinary play, as it was finally taken.
struct Decision {
    float hardTotal = 0;
    float softTotal = 0;   // hardTotal + 10 when the hand holds an ace
    float dealerCard = 0;  // the face-up card, 1 for an ace
    Choice correctChoice = Choice::stand;
    Choice choice = Choice::stand;
};

struct GameState {
    // Session.
    float pauseSeconds = 0;
    Mode mode = Mode::ordinary;  // chosen once, by the mode text at start
    bool helpOn = false;         // the Help switch: the correct letter blinks
    Text timeText;
    float seedValue = 0;
    float bankroll = 0;
    int dealerWins = 0;
    int playerWins = 0;
    int blackjacks = 0;
    bool warningOff = false;  // the Warning switch, on while this is false
    Text settlementKey;

    // Hands.
    Hand dealer;
    Hand player;
    float dealerRow = 0;
    float playerRow = 0;
    bool playerNatural = false;

    // The card just drawn.
    Card card;

    // Trainer.
    Choice choice = Choice::stand;
    Choice correctChoice = Choice::stand;
    bool showCorrectOnce = false;  // F3 makes the correct letter blink for one decision
    float playerTotal = 0;
    Choice savedCorrectChoice = Choice::stand;
    Text dealerPhrase;

    // Key exchange with waitKey.
    Text allowedKeys;
    Text lastKey;
    float keyMatches = 0;

    // Drawing scratch.
    float drawRow = 0;
    float drawColumn = 0;
    float promptRow = 0;

    // The card pictures of this hand; emptied at its start.
    TablePictures tablePictures;

    // The player's record for the whole run, for the report after the
    // verdict: the hands settled, in either mode, and the decisions, of which
    // the automatic mode keeps none. It grows by one entry a decision, a few
    // dozen bytes each.
    int handsPlayed = 0;
    std::vector<Decision> decisions;
};

}  // namespace twentyone
