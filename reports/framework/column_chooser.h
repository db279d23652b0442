#pragma once

#include "data/reports/free_form_columns.h"
#include "shell/dialogs/ok_dialog.h"

class QListWidget;
class QLineEdit;

namespace orvel {

class NumberEdit;

// The column chooser of a free-form list: the columns still available on the
// left, the chosen ones in their order on the right, the buttons that move
// them (>>, >, <, <<, up, down) and "Muokkaa", which edits the caption and
// width of a chosen column. It works on a copy of the window's lists: the
// window takes them back on OK (Lists), and "Peruuta" keeps none of the moves.
class TUIP3Vapaarap : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3Vapaarap(QWidget* owner, const QString& caption, const FreeFormColumnLists& lists);

    // The lists as the user left them.
    const FreeFormColumnLists& Lists() const { return lists_; }

    // The boxes refilled with the captions of their lists, in order.
    void FillAvailableBox();
    void FillSelectedBox();

    void BtnLisaaKaikkiClick();
    void BtnLisaaClick();
    void BtnPoistaClick();
    void BtnPoistaKaikkiClick();
    void BtnYlosClick();
    void BtnAlasClick();
    // The edit dialog over the chosen line; nothing without one.
    void ButtonEditClick();

    QListWidget* VaihtoehtoLista;
    QListWidget* ValitutLista;
    QPushButton* BtnLisaaKaikki;
    QPushButton* BtnLisaa;
    QPushButton* BtnPoista;
    QPushButton* BtnPoistaKaikki;
    QPushButton* BtnYlos;
    QPushButton* BtnAlas;
    QPushButton* ButtonEdit;

private:
    FreeFormColumnLists lists_;
};

// The caption (at most 30 characters) and width (1 to 999999 pixels) of one
// chosen column.
class TUIP3VapaarapKentta : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3VapaarapKentta(QWidget* owner);

    void SetNameText(const QString& text);

    QLineEdit* EditNimi;
    NumberEdit* NumLeveys;
};

} // namespace orvel
