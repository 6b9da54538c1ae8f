#pragma once

#include <QString>
#include <QWidget>

#include "tab_order.h"

class QLineEdit;

namespace segcode {

/// The about page (TabSheet5): the author, the web-address field Edit20 and the text on the program in Memo5.
class AboutPage final : public QWidget {
  Q_OBJECT

 public:
  explicit AboutPage(TabOrder& tabOrder, QWidget* parent = nullptr);

  /// The author's web address shown in Edit20.
  static QString AuthorWebAddress();

  /// Sets Edit20 back to the author's web address.
  void ShowWebAddress();

 private:
  QLineEdit* m_edit20 = nullptr;
};

}  // namespace segcode
