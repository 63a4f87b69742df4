#pragma once

#include <functional>

#include "base/result.h"
#include "modules/archive.h"
#include "state/app.h"

namespace orvi {

/// Makes `folder` hold exactly the content of a reviewed archive, and then calls `commit`. When
/// anything fails, `commit` included, the folder is as it was before; nobody ever sees it half
/// written. Needs the module lock.
Result<> deploy_archive(App& app, Archive& archive, const Path& folder,
                        const std::function<Result<>()>& commit);

}  // namespace orvi
