#pragma once

// What the swap entry's files share: the integration warning and the
// position lists.

#include <QString>

class QComboBox;

namespace swapentry {

// The warning for a date other than the last integrated day.
QString avisoIntegracao(const QString& ultima);

// Selects the first entry whose first three characters match the position.
void selectPosition(QComboBox* list, const QString& position);

// The entry chosen in the list; empty when none is.
QString selectedText(const QComboBox* list);

} // namespace swapentry
