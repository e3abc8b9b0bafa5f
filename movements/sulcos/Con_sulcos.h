#pragma once

#include "platform/ui/Form.h"

class QGroupBox;
class QPushButton;
class TDataEdit;
class TTextEdit;

namespace ui {
class QueryGrid;
}

// "Consulta Medidas de Sulcos": the tread-depth readings of the current
// company within a range of dates and fire numbers. Opened by the entry form
// ("A") it hands a reading back to it.
class TT_con_sulcos : public ui::Form
{
    Q_OBJECT
public:
    explicit TT_con_sulcos(QWidget* owner = nullptr);

    QGroupBox* filtro;
    TDataEdit* datai;
    TDataEdit* dataf;
    TTextEdit* p1;
    TTextEdit* p2;
    ui::QueryGrid* DBGrid1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // Reads the readings again, ordered by the clicked column. Without a
    // date bound nothing is read.
    void DBGrid1TitleClick(int column);
    void BitBtn1Click();
    void BitBtn2Click();
    // The exit of the four filter fields.
    void dataiExit(QObject* sender);

protected:
    void FormActivate() override;
};

inline TT_con_sulcos* T_con_sulcos = nullptr;
