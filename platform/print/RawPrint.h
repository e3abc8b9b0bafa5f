#pragma once

#include <QString>

namespace print {

// Where a raw print goes: a printer device or a file when `device` is set,
// otherwise the default printer through the system's spooler.
struct RawTarget
{
    QString device;
    QString spooler = QStringLiteral("lp"); // started with an argument list, never through a shell
};

// Copies a text file to the printer unchanged, line by line, each line ended by
// CR LF, so form feeds reach the printer as they stand. `title` names the
// spooler's job. Throws text::IoError when the file, the device or the spooler
// fails; nothing is reported as printed then.
void printRaw(const QString& path, const QString& title, const RawTarget& target);

} // namespace print
