// Child process of the preferences durability test: writes and flushes some values, writes one
// more without flushing, says "ready" on stdout and waits to be killed.
#include <unistd.h>

#include <cstdio>

#include "platform/storage/Preferences.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    auto prefs = Platform::Preferences::Open(argv[1]);
    if (!prefs) return 3;
    prefs->SetInt("launchCount", 41);
    prefs->SetString("Setting", "{\"isOneCardSet\":true}");
    prefs->SetInt("doomed", 1);
    prefs->DeleteKey("doomed");
    if (!prefs->Flush()) return 4;
    prefs->SetInt("unflushed", 7);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    while (true)
        ::pause();
}
