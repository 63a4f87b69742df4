#pragma once

#include <tuple>

namespace orvi {

struct App;
class GlobalShortcut;
class Modules;
class Panel;
class Relay;

/// What a command's handler may ask for, by naming it as a leading reference parameter.
using Services = std::tuple<App&, Panel&, GlobalShortcut&, Relay&, Modules&>;

}  // namespace orvi
