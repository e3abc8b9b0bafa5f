/*
 * Builds the integration warning and translates between a position text and the entry of a
 * position list.
 */
#include "movements/troca/Dig_trocControls.h"

#include <QComboBox>

namespace swapentry {

namespace {

const QString crlf = QStringLiteral("\r\n");

} // namespace

QString avisoIntegracao(const QString& ultima)
{
    return QStringLiteral("Última atualização de Km foi em ") + ultima + QLatin1Char(',') + crlf +
           QStringLiteral("portanto somente é permitido movimentação nesta data");
}

void selectPosition(QComboBox* list, const QString& position)
{
    // Three characters, trimmed, are compared: "AB" finds "AB - x". Without a match the list keeps
    // its current selection.
    const QString wanted = position.left(3).trimmed();
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).left(3).trimmed() == wanted) {
            list->setCurrentIndex(i);
            return;
        }
    }
}

QString selectedText(const QComboBox* list)
{
    return list->currentIndex() < 0 ? QString() : list->currentText();
}

} // namespace swapentry
