#pragma once

#include "registers/Lookup.h"

#include <array>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TTextEdit;

namespace controls {
class RadioGroup;
}

namespace registers {

// A range filter of the lookups on a code column, inclusive: each of its two
// fields a bound when it is filled.
struct RangeFields
{
    const QLineEdit* from;
    const QLineEdit* to;
    const char* column;
};
// " AND column >= :from AND column <= :to" for the filled fields, each
// parameter named after its field and bound to its text.
void addRanges(ui::RowStatement& rows, const std::vector<RangeFields>& ranges);

} // namespace registers

// "Consulta do Cadastro de Pneus": the tyres of the current company in one
// condition, narrowed by stock sub-conditions and by ranges of number, brand,
// size, model and rubber type. The caller's letter decides which condition is
// listed and whether the user may change it.
class TT_con_pneu : public registers::Lookup
{
    Q_OBJECT
public:
    explicit TT_con_pneu(QWidget* owner = nullptr);

    TTextEdit* pne1;
    TTextEdit* pne2;
    TTextEdit* mar1;
    TTextEdit* mar2;
    TTextEdit* med1;
    TTextEdit* med2;
    TTextEdit* mod1;
    TTextEdit* mod2;
    TTextEdit* bor1;
    TTextEdit* bor2;
    controls::RadioGroup* cond; // item 0 to 4 is the P_CO listed
    QGroupBox* cond2;
    std::array<QCheckBox*, 6> sc{}; // sc1 ... sc6
    QCheckBox* detalhes;
    QGroupBox* mostrar;

    // The condition group, a sub-condition box or a range field: the list by
    // the first column again.
    void condClick();
    void detalhesClick();
    // The details panel shows the selected row.
    void showDetails();
    // The text of a detail field by the column it shows (M_FA, P_KM, ...).
    QString detail(const QString& field) const;

protected:
    void FormActivate() override;
    ui::RowStatement selectRows(const QStringList& order) override;

private:
    std::array<TTextEdit*, 10> ranges() const;
    QHash<QString, QLabel*> m_details;
};

inline TT_con_pneu* T_con_pneu = nullptr;
