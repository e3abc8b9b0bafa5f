#pragma once

#include "reports/classes/MarcaMedida.h"
#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"

class QCheckBox;
class QGroupBox;

// "Emissão da Estatística de Reformas por Marca/Medida": the returns of a
// period with their tyres' lives, as a page layout only. Created on demand.
class Tpne_estatistica : public reports::ParameterForm<reports::MarcaMedidaParameters>
{
    Q_OBJECT
public:
    explicit Tpne_estatistica(QWidget* owner = nullptr);

    reports::ParameterFields<reports::MarcaMedidaParameters> fields{this};
    QGroupBox* filtro; // " Filtro "
    TDataEdit* dat1;
    TDataEdit* dat2;
    QCheckBox* vida;

    // Exit of dat1 and dat2: the run buttons while both dates are filled.
    void dat1Exit(QObject* Sender);

protected:
    std::optional<reports::MarcaMedidaParameters> parameters() override;
    void runPageLayout(const reports::MarcaMedidaParameters& parameters,
                       const reports::RunOptions& options) override;
    // The report has no text mode: tipo_imp stays on the page layout.
    void runText(const reports::MarcaMedidaParameters&, const reports::RunOptions&) override {}
};

inline Tpne_estatistica* pne_estatistica = nullptr;
