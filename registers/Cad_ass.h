#pragma once

#include "data/MasterData.h"
#include "platform/ui/Form.h"
#include "registers/Associations.h"

class QBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class TTextEdit;

namespace db {
class Query;
}
namespace ui {
class QueryGrid;
}

namespace registers {

// What the two chassis-model association registers share: the chassis code
// of company "001" with its make and model, a list of the entries available
// and a list of those associated, the clear and the close. Each write is one
// transaction, made at once, without a confirmation.
class ChassisAssociation : public ui::Form
{
    Q_OBJECT
public:
    TTextEdit* cod;
    QToolButton* BitBtn2;
    QLabel* cha1;
    QLabel* cha2;
    ui::QueryGrid* DBGrid1; // available
    ui::QueryGrid* DBGrid2; // associated
    QPushButton* Limpar;
    QPushButton* Sair;

    void codExit(QObject* sender);
    void LimparClick();
    void SairClick();
    void BitBtn2Click();

protected:
    struct Lists
    {
        const char* available;  // title over DBGrid1
        const char* associated; // title over DBGrid2
        const char* codeTitle;
        const char* codeField;
        const char* descriptionTitle;
        const char* descriptionField;
    };
    ChassisAssociation(QWidget* owner, const char* formName, const QString& caption, const char* lookupLetter,
                       Associations::Kind kind, const Lists& lists);

    // The chassis model the lists stand for; empty when none is loaded. The
    // writes use it, not what the code field shows meanwhile.
    const QString& chassis() const { return m_chassis; }
    // The column between the two lists, for buttons.
    QBoxLayout* between() const { return m_between; }
    // The reads and writes of the form's association.
    Associations associations() const;
    // Whether a list shows a row the user chose.
    static bool hasSelection(const ui::QueryGrid* grid);

    virtual void showChassis(const data::ChassisModel& model) = 0;
    virtual void loadLists() = 0;
    // Before the clear empties the form (a warning of what is missing).
    virtual void beforeClear() {}
    // Empties the panels of the chassis model shown.
    virtual void clearChassis();
    // The counters back to zero, when the form is cleared.
    virtual void clearCounters() {}

    void FormActivate() override;
    bool FormCloseQuery() override;

private:
    const char* m_lookupLetter;
    Associations::Kind m_kind;
    QString m_chassis;
    QBoxLayout* m_between;
};

} // namespace registers

// "Cadastro de Associação de Posições": the wheel positions of a chassis
// model, at most as many as its tyres.
class TT_cad_ass : public registers::ChassisAssociation
{
    Q_OBJECT
public:
    explicit TT_cad_ass(QWidget* owner = nullptr);

    QLabel* cha3; // C_NP
    QLabel* npd;  // rows of DBGrid1
    QLabel* npa;  // rows of DBGrid2

    void DBGrid1DblClick();
    void DBGrid2DblClick();
    void Carrega_Associadas();
    void Carrega_Disponiveis();

protected:
    void showChassis(const data::ChassisModel& model) override;
    void loadLists() override;
    void beforeClear() override;
    void clearChassis() override;
    void clearCounters() override;

private:
    // C_NP as a whole number; an empty or other value allows no position.
    int tyres() const;
};

inline TT_cad_ass* T_cad_ass = nullptr;
