// The main menu as the tests expect to see it: every row while it waits for
// its first key, warnings on and help off, and the rows of the switches when
// they are turned the other way.
#pragma once

#include <string>
#include <vector>

namespace twentyone::testing::menu {

// The whole menu as it stands when it waits for its first key, warnings on
// and help off.
inline const std::vector<std::string> menuRows = {
    "                                                                                ",
    " ╔═════════════════════════════════════════════════╦═════════════════════════╗  ",
    " ║  ╔═════════╗     Press P to Play.               ║      Rules of Play      ║  ",
    " ║  ║  Play   ║     Start a session of BlackJack   ║                         ║  ",
    " ║  ╚═════════╝     with a Bankroll of $100.       ║ It's you against the    ║  ",
    " ╟─────────────────────────────────────────────────╢ Dealer in a game of 21. ║  ",
    " ║  ╔═════════╗     Press W to Change.             ║                         ║  ",
    " ║  ║ Warning ║     This feature, when turned ON,  ║ You may hit or stand.   ║  ",
    " ║  ╚═════════╝     will warn you if you have      ║                         ║  ",
    " ║  Warning is ON   made a bad choice.             ║ You may not split or    ║  ",
    " ╟─────────────────────────────────────────────────╢ double down. Cards come ║  ",
    " ║  ╔═════════╗     Press H to Change.             ║ from an endless supply. ║  ",
    " ║  ║  Help   ║     This feature, when turned ON,  ║                         ║  ",
    " ║  ╚═════════╝     will tell you the best choice  ║ Dealer must take a hit  ║  ",
    " ║  Help is OFF     to make.                       ║ on 16 or less and stand ║  ",
    " ╟─────────────────────────────────────────────────╢ on 17 or above.         ║  ",
    " ║  ╔═════════╗     Press M for More Information.  ║                         ║  ",
    " ║  ║ More... ║     How to order the registered    ║ The bet is one dollar   ║  ",
    " ║  ╚═════════╝     version of this software.      ║ for every hand of play. ║  ",
    " ╟─────────────────────────────────────────────────╢                         ║  ",
    " ║  ╔═════════╗     Press Q to Quit.               ║ A Natural (BlackJack)   ║  ",
    " ║  ║  Quit   ║     Exit Program                   ║ pays you one and a half ║  ",
    " ║  ╚═════════╝     and Return to DOS.             ║ times your original bet.║  ",
    " ╚═════════════════════════════════════════════════╩═════════════════════════╝  ",
    "                                                                                ",
};
inline const std::string warningOffRow =
    " ║  Warning is OFF  made a bad choice.             ║ You may not split or    ║  ";
inline const std::string helpOnRow =
    " ║  Help is ON      to make.                       ║ on 16 or less and stand ║  ";

}  // namespace twentyone::testing::menu
