/*
 * Draws popup menus itself. Each SkinnedPopupMenu holds its items and a frameless popup window,
 * created on first use, and paints the whole menu into an image that the window shows. A shared
 * list of open menus lets any window route pointer reports to the menu under the pointer, and lets
 * KillAllMenus close them all. Hovering a row redraws the highlight and opens a submenu beside it,
 * and a 50 ms timer clears the highlight once the pointer leaves a menu with no submenu open.
 * Clicking a text row closes every menu, then runs the row's callback or calls the handler.
 */
#include "editor/window/skinned_popup_menu.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// Menus are listed in the order they were shown, so walking backwards finds the most recently
// opened, topmost menu first.
std::vector<SkinnedPopupMenu*> gOpenMenus;
int gLastMenuWidth = 0;

// The menu font: Tahoma at 8.25 points, which is 11 pixels.
QFont menuFont() {
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  return font;
}

constexpr int kArrowWidth = 8;  // the submenu arrow, drawn as a small triangle

QColor qtColour(Colour c) {
  return QColor(redOf(c), greenOf(c), blueOf(c));
}

struct MenuPoint {
  SkinnedPopupMenu* menu = nullptr;
  int y = 0;  // the row in that menu's window
};

// The open menu under the pointer of `event`, received by `receiver`: the receiver itself when
// the pointer is on it, else the topmost other open menu whose window holds the point.
MenuPoint menuUnder(PopupMenuWindow& receiver, const QMouseEvent& event) {
  const QPoint local = event.position().toPoint();
  if (receiver.rect().contains(local)) return {&receiver.menu(), local.y()};
  // Going through global coordinates lets the same point be tested against each other menu's own
  // rectangle.
  const QPoint global = receiver.mapToGlobal(local);
  for (auto it = gOpenMenus.rbegin(); it != gOpenMenus.rend(); ++it) {
    PopupMenuWindow* window = (*it)->window();
    if (window == nullptr || window == &receiver) continue;
    const QPoint there = window->mapFromGlobal(global);
    if (window->rect().contains(there)) return {*it, there.y()};
  }
  return {};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The window

PopupMenuWindow::PopupMenuWindow(SkinnedPopupMenu& menu)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      menu_(menu) {
  setObjectName(QStringLiteral("popupMenu"));
  setMouseTracking(true);
  setFont(menuFont());
}

void PopupMenuWindow::setPicture(const QImage& picture) {
  picture_ = picture;
  setFixedSize(picture.size());
  update();
}

void PopupMenuWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

// A popup receives the pointer wherever it is while it is open; each report goes to the menu
// under the pointer, so a parent menu follows the pointer while its submenu is open.
void PopupMenuWindow::mouseMoveEvent(QMouseEvent* event) {
  const MenuPoint at = menuUnder(*this, *event);
  if (at.menu != nullptr) at.menu->pointerMovedTo(at.y);
}

void PopupMenuWindow::mousePressEvent(QMouseEvent* event) {
  // A press outside every open menu closes them all; a press inside one waits for the release.
  if (menuUnder(*this, *event).menu == nullptr) SkinnedPopupMenu::KillAllMenus();
}

void PopupMenuWindow::mouseReleaseEvent(QMouseEvent* event) {
  const MenuPoint at = menuUnder(*this, *event);
  if (at.menu != nullptr) at.menu->clickedAt(at.y);
}

void PopupMenuWindow::keyPressEvent(QKeyEvent* event) {
  // The menus have no keyboard commands, but Escape must let a keyboard user out of them.
  if (event->key() == Qt::Key_Escape) {
    SkinnedPopupMenu::KillAllMenus();
    return;
  }
  QWidget::keyPressEvent(event);
}

void PopupMenuWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  menu_.hiddenBySystem();
}

// ---------------------------------------------------------------------------------------------
// The menu

SkinnedPopupMenu::SkinnedPopupMenu(std::function<Colour()> stripColour, CommandHandler handler,
                                   QObject* parent)
    : QObject(parent), stripColourSource_(std::move(stripColour)), handler_(std::move(handler)) {
  hover_.setInterval(50);
  connect(&hover_, &QTimer::timeout, this, [this] { hoverTick(); });
}

SkinnedPopupMenu::~SkinnedPopupMenu() {
  // Leaving the open list keeps later walks over it from reaching a destroyed menu; the window has
  // no parent, so the menu deletes it.
  std::erase(gOpenMenus, this);
  delete window_;
}

int SkinnedPopupMenu::LastMenuWidth() {
  return gLastMenuWidth;
}

const std::vector<SkinnedPopupMenu*>& SkinnedPopupMenu::openMenus() {
  return gOpenMenus;
}

void SkinnedPopupMenu::Init(const std::string& strMenuName) {
  name_ = strMenuName;
  textHeight_ = QFontMetrics(menuFont()).height();
  items_.clear();
  highlight_ = 0;
  // The strip colour is read once per filling, so a change in its source shows only after the next
  // Init.
  stripColour_ = stripColourSource_();
  // The widest item is kept from earlier fillings on purpose: it places the options menu.
}

void SkinnedPopupMenu::AddItem(int IconNum, const std::string& Text, bool bPopupmenu,
                               bool bSeperator, SkinnedPopupMenu* mnuSubitem,
                               std::function<void()> procaddr) {
  items_.push_back({IconNum, Text, bPopupmenu, mnuSubitem, bSeperator, std::move(procaddr)});
  const QFontMetrics metrics(menuFont());
  // Icon strip 16 + 2, text gap 23 + 2 around the text.
  int width = metrics.horizontalAdvance(QString::fromStdString(Text)) + 43;
  if (bPopupmenu) width += 8 + kArrowWidth;
  widest_ = std::max(widest_, width);
  gLastMenuWidth = widest_;
}

std::string SkinnedPopupMenu::GetItemText(int itemNum) const {
  if (itemNum < 1 || itemNum > itemCount()) return {};
  return items_[static_cast<std::size_t>(itemNum - 1)].Text;
}

bool SkinnedPopupMenu::IsTextItem(int itemNum) const {
  if (itemNum < 1 || itemNum > itemCount()) return false;
  const PopupMenuItem& item = items_[static_cast<std::size_t>(itemNum - 1)];
  return !item.bPopupmenu && !item.bSeperator;
}

int SkinnedPopupMenu::GetHeight() const {
  // Three pixels on top, 9 per separator, text height plus 8 per other row, and 4 below: two text
  // rows and a separator at text height 13 give 3+21+21+9+4 = 58.
  int height = 3;
  for (const PopupMenuItem& item : items_) height += item.bSeperator ? 9 : textHeight_ + 8;
  return height + 4;
}

int SkinnedPopupMenu::GetHilightedItem(int y) const {
  int top = 3;
  for (int i = 0; i < itemCount(); ++i) {
    const int span = items_[static_cast<std::size_t>(i)].bSeperator ? 9 : textHeight_ + 8;
    // Both ends count, so a y on the boundary between two rows picks the upper row; a y above 3 or
    // past the last row gives 0.
    if (y >= top && y <= top + span) return i + 1;
    top += span;
  }
  return 0;
}

bool SkinnedPopupMenu::isShown() const {
  return window_ != nullptr && window_->isVisible();
}

void SkinnedPopupMenu::DrawMenu() {
  const int w = std::max(widest_, 1);
  const int h = GetHeight();
  QImage buffer(w, h, QImage::Format_RGB32);
  buffer.fill(QColor(249, 248, 247));
  QPainter painter(&buffer);
  painter.setFont(menuFont());
  painter.setPen(QColor(102, 102, 102));
  painter.drawRect(0, 0, w - 1, h - 1);
  painter.fillRect(QRect(QPoint(1, 1), QPoint(24, h - 2)), qtColour(stripColour_));
  int y = 3;
  for (int i = 1; i <= itemCount(); ++i) {
    const PopupMenuItem& item = items_[static_cast<std::size_t>(i - 1)];
    if (i == highlight_ && !item.bSeperator) {
      highlightTop_ = y;
      const QRect row(QPoint(3, y), QPoint(w - 4, y + textHeight_ + 8));
      painter.fillRect(row, QColor(182, 189, 210));
      painter.setPen(QColor(10, 36, 106));
      painter.drawRect(row.adjusted(0, 0, -1, -1));
    }
    if (item.bPopupmenu) {
      // A triangle 4 pixels wide and 8 high, centred on the row, with its base 6 pixels plus the
      // arrow width in from the right edge.
      const int ax = w - kArrowWidth - 6;
      const int ay = y + (textHeight_ + 8) / 2;
      const QPoint arrow[] = {{ax, ay - 4}, {ax + 4, ay}, {ax, ay + 4}};
      painter.setPen(Qt::NoPen);
      painter.setBrush(Qt::black);
      painter.drawPolygon(arrow, 3);
      painter.setBrush(Qt::NoBrush);
    }
    if (item.bSeperator) {
      painter.setPen(qtColour(stripColour_));
      painter.drawLine(24, y + 4, w - 1, y + 4);
      y += 9;
    } else {
      painter.setPen(Qt::black);
      painter.drawText(QRect(32, y + 4, w - 32, textHeight_), Qt::AlignLeft | Qt::AlignTop,
                       QString::fromStdString(item.Text));
      y += textHeight_ + 8;
    }
  }
  painter.end();
  // The window is created once and reused; each redraw replaces its picture and shows it if
  // hidden.
  if (window_ == nullptr) window_ = new PopupMenuWindow(*this);
  window_->setPicture(buffer);
  if (!window_->isVisible()) window_->show();
}

void SkinnedPopupMenu::ShowMenu(int x, int y) {
  if (window_ == nullptr) window_ = new PopupMenuWindow(*this);
  // A menu opened near the edge of the screen is kept on it.
  if (const QScreen* screen = QGuiApplication::screenAt(QPoint(x + 5, y))) {
    const QRect room = screen->availableGeometry();
    x = std::clamp(x, room.left(), std::max(room.left(), room.right() - widest_));
    y = std::clamp(y, room.top(), std::max(room.top(), room.bottom() - GetHeight()));
  }
  window_->move(x, y);
  if (std::find(gOpenMenus.begin(), gOpenMenus.end(), this) == gOpenMenus.end()) {
    gOpenMenus.push_back(this);
  }
  DrawMenu();
  // A fresh showing has no submenu open, so the hover timer may clear its highlight.
  popupShown_ = false;
  hover_.start();
}

void SkinnedPopupMenu::setHilightedItem(int item) {
  // Hitting the same row or no row (0) changes nothing, so the highlight and any submenu stay
  // while the pointer crosses padding.
  if (item == highlight_ || item == 0) return;
  if (item == -1) {
    highlight_ = -1;
    DrawMenu();
    return;
  }
  highlight_ = item;
  // A submenu opened from another row closes before the new row is drawn.
  KillPopupMenus();
  popupShown_ = false;
  DrawMenu();
  const PopupMenuItem& chosen = items_[static_cast<std::size_t>(item - 1)];
  if (chosen.bPopupmenu && chosen.mnuSubitem != nullptr) {
    popupShown_ = true;
    openSubmenu_ = chosen.mnuSubitem;
    const QRect here = window_->geometry();
    // The submenu overlaps this menu by 5 pixels, its top level with the highlighted row.
    openSubmenu_->ShowMenu(here.left() + here.width() - 5, here.top() + highlightTop_);
  }
}

void SkinnedPopupMenu::KillPopupMenus() {
  for (const PopupMenuItem& item : items_) {
    if (!item.bPopupmenu || item.mnuSubitem == nullptr) continue;
    item.mnuSubitem->KillPopupMenus();
    item.mnuSubitem->UnloadMenu();
  }
}

void SkinnedPopupMenu::UnloadMenu() {
  hover_.stop();
  highlight_ = 0;
  std::erase(gOpenMenus, this);
  if (window_ != nullptr && window_->isVisible()) {
    // unloading_ marks this hide as requested, so hiddenBySystem, reached from the hide event,
    // does not close every other menu as well.
    unloading_ = true;
    window_->hide();
    unloading_ = false;
  }
}

void SkinnedPopupMenu::KillAllMenus() {
  // Copies: closing a menu takes it off the list.
  const std::vector<SkinnedPopupMenu*> open = gOpenMenus;
  for (SkinnedPopupMenu* menu : open) {
    menu->KillPopupMenus();
    menu->UnloadMenu();
  }
}

void SkinnedPopupMenu::pointerMovedTo(int y) {
  setHilightedItem(GetHilightedItem(y));
}

void SkinnedPopupMenu::clickedAt(int y) {
  const int item = GetHilightedItem(y);
  if (!IsTextItem(item)) return;
  // Every menu closes before the command runs, so the command starts with no menu open.
  KillAllMenus();
  const PopupMenuItem chosen = items_[static_cast<std::size_t>(item - 1)];
  if (chosen.procaddr) {
    chosen.procaddr();
    return;
  }
  // Rows without a callback go to the handler with the menu's name and the row's text; with
  // neither, the click only closes the menus.
  if (handler_) handler_(GetMenuName(), chosen.Text);
}

void SkinnedPopupMenu::hiddenBySystem() {
  if (unloading_) return;
  // The window system closed the popup (another window was activated): every menu goes.
  std::erase(gOpenMenus, this);
  hover_.stop();
  highlight_ = 0;
  KillAllMenus();
}

void SkinnedPopupMenu::hoverTick() {
  // The highlight stays while the pointer is over this menu or a submenu is open from it;
  // otherwise -1 redraws the menu without a highlight.
  if (window_ == nullptr) return;
  if (window_->rect().contains(window_->mapFromGlobal(QCursor::pos()))) return;
  if (popupShown_) return;
  setHilightedItem(-1);
}
