#pragma once

#include "platform/ui/Form.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDataEdit;

// "Cadastro de Parâmetros": the general parameters, kept in the PNEPARAM row of
// company "001" whatever company the user is in.
class TCad_param : public ui::Form
{
    Q_OBJECT
public:
    explicit TCad_param(QWidget* owner = nullptr);

    std::array<QCheckBox*, 6> con{};
    std::array<QLineEdit*, 6> sc{};
    TDataEdit* t_dat = nullptr;
    QCheckBox* tro_hod = nullptr;
    QCheckBox* fid = nullptr;
    QCheckBox* aut = nullptr;
    QPushButton* Alterar = nullptr;
    QPushButton* Sair = nullptr;

    void AlterarClick();
    void SairClick();

protected:
    void FormActivate() override;

private:
    // After a failed write the user's entries stay on screen instead of being
    // read again when the error box closes.
    bool m_keepEntries = false;
};

inline TCad_param* Cad_param = nullptr;
