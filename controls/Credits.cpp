/*
 * Runs a frameless modal dialog whose label a timer moves upwards until a mouse press accepts it.
 */
#include "controls/Credits.h"

#include "platform/ui/Form.h"

#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace controls {

namespace {

class CreditsBox : public QDialog
{
public:
    explicit CreditsBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("creditos"));
        setFixedSize(260, 120);
        m_text = new QLabel(QStringLiteral("Controles de entrada\n\n"
                                           "Códigos, textos, números,\n"
                                           "datas e valores\n\n"
                                           "Feitos pela equipe do programa"),
                            this);
        m_text->setAlignment(Qt::AlignCenter);
        // Starts at y = 120, just below the visible area, so the text scrolls in from the bottom
        // edge.
        m_text->setGeometry(0, height(), width(), m_text->sizeHint().height());
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            int y = m_text->y() - 1;
            // Only when the label's lower edge has passed the top does it go back below the box.
            if (y + m_text->height() < 0)
                y = height();
            m_text->move(0, y);
        });
        // One pixel every 40 ms makes 25 pixels a second.
        timer->start(40);
    }

protected:
    void mousePressEvent(QMouseEvent*) override { accept(); }

private:
    QLabel* m_text;
};

} // namespace

void showCredits(QWidget* parent)
{
    // The label and the timer are children of the box and are destroyed with it when this scope
    // ends.
    CreditsBox box(parent);
    ui::execDialog(box);
}

} // namespace controls
