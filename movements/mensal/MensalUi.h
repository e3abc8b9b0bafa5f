#pragma once

// The window the two monthly operations on one tyre share: the company list,
// the tyre group with pneu1, the progress group (labels b1..b5 and pictures
// a1..a5, one per history table), "Processar" and "&Retornar".

#include "platform/ui/Form.h"

#include <QString>
#include <array>
#include <functional>

class CompanyList;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TTextEdit;

namespace db {
class Database;
}

namespace movements {

class MudancaNumero;

class MonthlyForm : public ui::Form
{
    Q_OBJECT
public:
    CompanyList* todas_as_empresas;
    TTextEdit* pneu1;
    std::array<QLabel*, 5> b; // b1..b5: bold while their table is processed
    std::array<QLabel*, 5> a; // a1..a5: shown when their table is done
    QPushButton* Processar;
    QPushButton* BitBtn2;

    void BitBtn2Click();

protected:
    struct Captions
    {
        const char* formName;
        const char* title;
        const char* tyreGroup;
        const char* tyreLabel; // pneu1's
        const char* progressGroup;
        const char* process; // Processar's
    };
    MonthlyForm(QWidget* owner, const Captions& captions);

    // The grid of the tyre group; pneu1 and its label take row 0, columns 0 and 1.
    QGridLayout* tyreFields() const { return m_tyreFields; }

    static bool filled(const QLineEdit* field);
    // A refused number: a plain message box, the field emptied and focused.
    static void refuse(QLineEdit* field, const QString& text);
    // Processar is offered only while the number fields hold accepted numbers.
    virtual bool readyToProcess() const = 0;
    void offerProcessar();

    // Asks the question; on OK runs the operation with the progress marks
    // following it. A refusal goes to refused(); success is told with `done`
    // and empties the form for the next tyre.
    void process(const QString& question, const std::function<void(MudancaNumero&)>& operation,
                 const QString& done);
    // The number the refusal is about is refused; by default pneu1.
    virtual void refused(const QString& refusal);
    // Empties the number fields (and what they show), disables Processar and
    // puts the marks back.
    virtual void clear();

    void FormActivate() override;
    bool FormCloseQuery() override;

    db::Database& m_db;

private:
    void mark(int table, bool done);
    void unmark();

    QGridLayout* m_tyreFields;
};

} // namespace movements
