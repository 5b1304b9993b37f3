#pragma once
// Screen tests run the game through the headless session of the game library; this is its name in
// the tests.
#include "headless/HeadlessSession.h"

using Harness = HeadlessSession;
