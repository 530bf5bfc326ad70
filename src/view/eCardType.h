#pragma once

// The special mark of a card: a red card pays cash, a gold card pays gold when it is turned up.
enum class eCardType : int { none = 0, red = 1, gold = 2 };
