#pragma once

#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"
#include "reports/resumo/Compras.h"

class QGroupBox;

// "Emissão de Compras de Pneus ": the tyres of every company bought in a
// period. Created on demand.
class Tpne_compras : public reports::ParameterForm<reports::ComprasParameters>
{
    Q_OBJECT
public:
    explicit Tpne_compras(QWidget* owner = nullptr);

    reports::ParameterFields<reports::ComprasParameters> fields{this};
    QGroupBox* periodo; // " Período "
    TDataEdit* s1;      // "Data Inicial:"
    TDataEdit* s2;      // "Data Final:"

    // Both dates are required: the run buttons are enabled only while both
    // are filled.
    void s1Exit(QObject* Sender);

protected:
    void activate() override;
    std::optional<reports::ComprasParameters> parameters() override;
    void runPageLayout(const reports::ComprasParameters& parameters,
                       const reports::RunOptions& options) override;
    void runText(const reports::ComprasParameters& parameters, const reports::RunOptions& options) override;
};

inline Tpne_compras* pne_compras = nullptr;
