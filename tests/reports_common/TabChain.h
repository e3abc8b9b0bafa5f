#pragma once

#include <QList>
#include <QWidget>

namespace reporttest {

// Around the whole focus chain from the first of `controls`, those of them
// met, in the order met, whatever else lies between them.
inline QList<QWidget*> tabChainFrom(const QList<QWidget*>& controls)
{
    QList<QWidget*> met;
    QWidget* w = controls.front();
    do {
        if (controls.contains(w))
            met << w;
        w = w->nextInFocusChain();
    } while (w != controls.front());
    return met;
}

} // namespace reporttest
