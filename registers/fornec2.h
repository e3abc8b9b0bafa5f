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

using data::normalizeSupplier;
using data::supplierFilled;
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
