// The start-up card: logo, name, a progress bar filling over 36 steps of
// 28 ms, then `finished`. Destroyed early, it never finishes.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <string>

namespace orbalune::ui {

class Picture;

class Splash : public QWidget {
    Q_OBJECT

public:
    static constexpr int WIDTH = 380;
    static constexpr int HEIGHT = 320;
    static constexpr int STEPS = 36;
    static constexpr int STEP_MS = 28;
    static constexpr int FIRST_STEP_MS = 200;

    Splash(const std::string& ui_mode, const QColor& accent, QWidget* parent = nullptr);

    // The status text of step i.
    static QString status_text(int step);
    int step() const { return step_; }
    QString status() const { return status_->text(); }

signals:
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void run_step();

    QColor background_;
    QColor border_;
    QColor accent_;
    QColor track_;
    Picture* bar_ = nullptr;
    QLabel* status_ = nullptr;
    int step_ = 0;
    double fraction_ = 0.0;
};

}  // namespace orbalune::ui
