// Where the user's guide (guide.html) lies: installed under
// share/doc/kivor/ beside the program's bin/ folder, or in doc/ beside the
// program in a build tree.
#pragma once

#include <QString>
#include <QStringList>

namespace kivor {

// The places looked at, in order, for a program in programDir.
QStringList UserGuideCandidates(const QString& programDir);

// The first candidate that exists, as an absolute path; "" when none does.
QString FindUserGuide(const QString& programDir);

}  // namespace kivor
