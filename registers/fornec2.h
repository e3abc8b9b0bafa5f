#pragma once

#include "data/MasterData.h"
#include "registers/Lookup.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace db {
class Database;
}

namespace registers {

using data::supplierFilled;
// A filled code in the form of the mask mascara_fornecedor: under
// ">c-9999;1; " the first two characters stay and the rest is zero-filled to
// four digits (A-12 becomes A-0012); under "999999;1; " the whole code is
// zero-filled to six. Other masks, and codes that are not filled, stay.
QString normalizeSupplier(const QString& code, const QString& mask);
// F_NO of the supplier; nothing when there is none.
using data::supplierName;

} // namespace registers

// "Consulta de Fornecedores": the stock module's suppliers, the retreaders
// among them, narrowed by the beginning of the name (or any part of it) and
// by the situation.
class TT_fornec2 : public registers::Lookup
{
    Q_OBJECT
public:
    explicit TT_fornec2(QWidget* owner = nullptr);

    QLineEdit* razao;
    QToolButton* busca2; // down: names that contain the text
    QComboBox* si;

    // Builds the list again by "CODIGO".
    void razaoChange();
    // Only the first four titles sort; a later one changes nothing.
    void DBGrid1TitleClick(int column) override;

protected:
    void FormActivate() override;
    ui::RowStatement selectRows(const QStringList& order) override;
};

inline TT_fornec2* T_fornec2 = nullptr;
