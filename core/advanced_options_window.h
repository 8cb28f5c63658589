#pragma once
#include "advanced_options_host.h"

#include <QDialog>

namespace core {
class Form7 : public QDialog {
    Q_OBJECT
public:
    explicit Form7(QWidget *parent = nullptr);
};
} // namespace core
