#pragma once

#include "reports/cadastro/Cadastro.h"
#include "reports/common/ReportForm.h"

namespace reports {

// The parameter form of a register listing: the common controls only, no
// company list, normal print. The run buttons are enabled on activation
// only while the register has rows.
class CadastroForm : public ParameterForm<NoParameters>
{
    Q_OBJECT
public:
    CadastroForm(QWidget* owner, const char* variable, const char* caption, const CadastroListing& listing);

    const CadastroListing& listing() const { return m_listing; }

protected:
    void activate() override;
    void runPageLayout(const NoParameters&, const RunOptions& options) override;
    void runText(const NoParameters&, const RunOptions& options) override;

private:
    const CadastroListing& m_listing;
};

} // namespace reports
