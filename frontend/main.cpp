/*
 * Starts the front end, then carries out one main-window action after another until one returns
 * -1.
 */
#include "frontend.h"

int main() {
    init();
    while (main_dialog_do() != -1) {
    }
    return 0;
}
END_OF_MAIN()
