#include "TitleState.h"

// ZERO; NUMPADMINUS, MINUS; NUMPADPLUS, PLUS.
std::vector<int> TitleState::muteKeys = {48};
std::vector<int> TitleState::volumeDownKeys = {109, 189};
std::vector<int> TitleState::volumeUpKeys = {107, 187};
