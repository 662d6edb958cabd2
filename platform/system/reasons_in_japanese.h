#pragma once

#include <QString>

namespace platform {

// The reason a file, a picture or the metafile helper gave for a failure, in the words the user reads. The
// platform keeps its reasons in the system's and the libraries' own words (English), which the log shows as
// they are; every message that shows one to the user passes it through here. A reason already in Japanese
// stays as it is; one this table does not know is said in general words, never in English.
QString reasonInJapanese(const QString& reason);

} // namespace platform
