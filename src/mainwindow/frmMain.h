#pragma once

#include "DocumentState.h"
#include "EntryList.h"

#include <QMainWindow>

namespace listora {

class frmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);

    EntryList lstPlayList;
    EntryList lstInvisible;
    EntryList lstSorted{EntryList::Order::Sorted};
    DocumentState doc;
};

} // namespace listora
