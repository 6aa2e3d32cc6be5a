// horde-sim: the game without a window.
#include <cstdio>

int main() {
    std::puts("{\"event\":\"summary\",\"outcome\":\"none\"}");
    return 0;
}
