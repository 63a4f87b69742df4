#pragma once

#include <functional>

#include "base/result.h"
#include "modules/archive.h"
#include "state/app.h"

namespace orvi {

/// Gets the staged copy of a package before it takes its place.
using PrepareStaged = std::function<Result<>(const Path& staged)>;

/// Makes `folder` hold exactly the content of a reviewed archive, as `prepare` leaves it. When
/// anything fails, the folder is as it was before; nobody ever sees it half written. Needs the
/// module lock.
Result<> deploy_archive(App& app, Archive& archive, const Path& folder,
                        const PrepareStaged& prepare);

/// Removes what interrupted installs and saves left in the modules folder, as far as it can. Call
/// it before any module work starts.
void clear_install_leftovers(App& app);

}  // namespace orvi
