#pragma once

// SkinnedPopupMenu: a flat, owner-drawn popup menu — a light panel with a dark outline, an icon
// strip in the skin's window colour down its left side, items of text and separator lines, a
// highlight that follows the pointer, and items that open a submenu (another SkinnedPopupMenu)
// beside them when the pointer rests on them. It draws itself into its own borderless popup window.
// A click on a text item closes every open menu and hands the menu's name and the item's text
// to the command handler; a click elsewhere, or Escape, closes every open menu.

#include <QImage>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "platform/raster/colour.h"

class SkinnedPopupMenu;

// The menu's window: shows the menu's drawing and passes it the pointer and the keyboard.
class PopupMenuWindow : public QWidget {
  Q_OBJECT

 public:
  explicit PopupMenuWindow(SkinnedPopupMenu& menu);

  SkinnedPopupMenu& menu() const { return menu_; }
  void setPicture(const QImage& picture);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  SkinnedPopupMenu& menu_;
  QImage picture_;
};

struct PopupMenuItem {
  int IconNum = 0;  // kept, not drawn
  std::string Text;
  bool bPopupmenu = false;
  SkinnedPopupMenu* mnuSubitem = nullptr;
  bool bSeperator = false;
  std::function<void()> procaddr;  // runs instead of the command when set
};

class SkinnedPopupMenu : public QObject {
  Q_OBJECT

 public:
  using CommandHandler = std::function<void(const std::string& menu, const std::string& item)>;

  // `stripColour` is read at every Init (the skin's window colour at that moment).
  SkinnedPopupMenu(std::function<Colour()> stripColour, CommandHandler handler,
                   QObject* parent = nullptr);
  ~SkinnedPopupMenu() override;

  void Init(const std::string& strMenuName);
  void AddItem(int IconNum, const std::string& Text, bool bPopupmenu = false,
               bool bSeperator = false, SkinnedPopupMenu* mnuSubitem = nullptr,
               std::function<void()> procaddr = {});
  std::string GetItemText(int itemNum) const;
  const std::string& GetMenuName() const { return name_; }
  bool IsTextItem(int itemNum) const;
  int itemCount() const { return static_cast<int>(items_.size()); }

  // Pixels. The menu's full height, and the item (from 1) whose row holds window row y; 0 for
  // none. A boundary row belongs to the upper item.
  int GetHeight() const;
  int GetHilightedItem(int y) const;
  int widestItem() const { return widest_; }
  int highlighted() const { return highlight_; }
  bool PopupShown() const { return popupShown_; }

  // Shows the menu with its top left corner at screen pixel (x, y).
  void ShowMenu(int x, int y);
  void setHilightedItem(int item);
  void KillPopupMenus();
  void UnloadMenu();
  // Closes every open menu of the program.
  static void KillAllMenus();
  // The menus that are open now, in the order they opened.
  static const std::vector<SkinnedPopupMenu*>& openMenus();

  bool isShown() const;
  PopupMenuWindow* window() const { return window_; }

  // The window asks: the pointer moved to / was released at window row y; a press outside
  // every menu; a key.
  void pointerMovedTo(int y);
  void clickedAt(int y);
  void hiddenBySystem();

  // The width every menu's AddItem last recorded (the widest item of that menu then).
  static int LastMenuWidth();

 private:
  void DrawMenu();
  void hoverTick();

  std::function<Colour()> stripColourSource_;
  CommandHandler handler_;
  std::string name_;
  Colour stripColour_ = kBlack;
  int textHeight_ = 13;
  PopupMenuWindow* window_ = nullptr;
  SkinnedPopupMenu* openSubmenu_ = nullptr;
  bool popupShown_ = false;
  int highlightTop_ = 0;
  std::vector<PopupMenuItem> items_;
  int highlight_ = 0;
  int widest_ = 0;
  bool unloading_ = false;
  QTimer hover_;
};
