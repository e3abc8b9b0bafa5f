#pragma once

#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"
#include "reports/movimento/MedidasSulcos.h"

class QGroupBox;
class QRadioButton;

// "Relatório de Medidas de Sulcos": the tread-depth readings of the current
// company in a period, as a page layout only. Created on demand; closed by
// the window's close box.
class Tpne_movs : public reports::ReportForm
{
    Q_OBJECT
public:
    explicit Tpne_movs(QWidget* owner = nullptr);

    reports::ParameterFields<reports::SulcosParameters> fields{this};
    TDataEdit* dat1;  // "Data Inicial:"; left empty, it takes today's date
    TDataEdit* dat2;  // "Data Final:"
    TTextEdit* p1;    // "Pneu Inicial:"
    TTextEdit* p2;    // "Pneu Final:"
    QGroupBox* ordem; // " Ordem "
    QRadioButton* o1; // "Por Data"
    QRadioButton* o2; // "Por Pneu"

    // Both date fields: the run buttons are enabled while both hold a date.
    void dat1Exit(QObject* Sender);

    // The parameters as the fields hold them now; none when a date field
    // refused its text.
    std::optional<reports::SulcosParameters> parameters();

protected:
    // Disables the run buttons; the dates are emptied as declared, so a run after a
    // preview again has a period.
    void activate() override;
    // Both buttons preview or print the page layout; tipo_imp is not read.
    void startRun(bool pageLayout, const reports::RunOptions& options) override;
};

inline Tpne_movs* pne_movs = nullptr;
