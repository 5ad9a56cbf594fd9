#pragma once

#include <QLineEdit>

namespace kovrex::ui {

// A file-path edit: typing is limited to its length limit, while a path set by a file picker is
// kept whole, however long.
class PathEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit PathEdit(int typingLimit, QWidget *parent = nullptr);

    // Sets a picked path, whole.
    void setPickedPath(const QString &path);
    int typingLimit() const { return m_typingLimit; }

private:
    int m_typingLimit;
};

} // namespace kovrex::ui
