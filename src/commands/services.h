#pragma once

#include <tuple>

namespace orvi {

struct App;
class GlobalShortcut;
class Panel;

/// What a command's handler may ask for, by naming it as a leading reference parameter.
using Services = std::tuple<App&, Panel&, GlobalShortcut&>;

}  // namespace orvi
