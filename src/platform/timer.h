#pragma once

#include "base/interface.h"

namespace orvi {

/// A job that waits to run once on the UI thread. Destroying the timer, there, cancels it.
class Timer : public Interface {};

}  // namespace orvi
