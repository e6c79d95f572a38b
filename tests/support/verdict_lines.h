// The paragraphs of the verdict after a session, as the rows from row 3 show
// them, and the debt paragraph joined to the one it follows.
#pragma once

#include <string>
#include <vector>

namespace twentyone::testing::verdict {

inline const std::vector<std::string> aheadLines = {
    " Congratulations!! You came out ahead.  The casino manager will be",
    " watching you very closely from now on.",
};
inline const std::vector<std::string> smallLossLines = {
    " OK, so you lost a little money. You are now on the casino's preferred",
    " customer list.  Feel free to come back and play again.",
};
inline const std::vector<std::string> debtLines = {
    "",
    " ... And by the way, You lost your bankroll.  The casino has loaned you",
    " the difference.  Please pay your markers by midnight tonight",
    " and your casino credit line will remain in AAA status.  Failure to meet",
    " this deadline will result in a personal visit from our friendly debt",
    " collector, Brunzo (Finger Breaking) Mazzock.",
};
inline const std::vector<std::string> evenLines = {"You broke even. You're no fun."};

inline std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace twentyone::testing::verdict
