#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace orvel {

// The named items of the sales document form, band by band. Every label
// starts off and empty apart from the few with a caption of their own; the
// blocks of each document kind turn on, fill and place what they print.
struct FormInventory {
    QStringList headerLabels;
    QStringList footerLabels;
    QStringList headerLines;
    QStringList footerLines;
    QStringList headerImages;
    QStringList footerImages;
};

const FormInventory& SalesFormInventory();

// The caption a label has before any block sets it; empty for most.
QString DesignCaption(const QString& label);

// The labels whose caption a layout row's text replaces, by layout id.
struct LayoutCaptionLabel {
    int id;
    const char* label;
};
const std::vector<LayoutCaptionLabel>& LayoutCaptionLabels();

} // namespace orvel
