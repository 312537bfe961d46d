// The menu bar: its records built from a table, its drawing, and press-drag-release selection.
#include "toolkit/menu.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/mouse.h"
#include "toolkit/panel.h"

namespace {

// Keeps one menu bar in a file-wide state and runs its pull-downs by polling the mouse. Building
// copies the texts out of the caller's table and computes every rectangle and save buffer once, so
// drawing and selection only read coordinates. Selection looks for a title under the pressed
// button, hands that menu to the pull-down routine, and goes on until there is a choice or a press
// outside the bar. The pull-down saves the screen beneath it, tracks the pointer from row to row,
// and puts the screen back. Drawing and selecting do nothing before the bar is built or after it
// is freed.
constexpr int MaxMenus = 15;
constexpr int MaxItems = 23;
constexpr std::size_t MaxTextLength = 30;
// Items are centred with runs cut from a string of this many spaces.
constexpr std::size_t MaxCentringRun = 21;
constexpr char HorizontalLine = static_cast<char>(196);

// One title with its pull-down. The rectangles are screen pixels fixed by MenuInit; Saved holds
// the screen under the open box.
struct MenuRec {
  int ItemCount = 0;
  std::string Title;
  int TitleX1 = 0, TitleY1 = 0, TitleX2 = 0, TitleY2 = 0;
  // Numbered 1..ItemCount; index 0 unused.
  std::array<std::string, MaxItems + 1> Items;
  // Hit areas of the rows, sharing the index of Items. Entries beyond ItemCount stay 0.
  std::array<int, MaxItems + 1> ItemX1{}, ItemY1{}, ItemX2{}, ItemY2{};
  int BoxX1 = 0, BoxY1 = 0, BoxX2 = 0, BoxY2 = 0;
  unsigned SavedSize = 0;
  std::vector<unsigned char> Saved;
};

// Built guards MenuDraw and MenuSelect, so it is set last in MenuInit and cleared by MenuFree.
struct MenuBarState {
  bool Built = false;
  int BarX1 = 0, BarY1 = 0, BarX2 = 0, BarY2 = 0;
  int BarColour = 0, TextColour = 0;
  int MenuCount = 0;
  std::vector<MenuRec> Menus;  // menu i is Menus[i - 1]
};

MenuBarState MenuBar;

// Returns an owned copy, so the caller's table need not outlive MenuInit.
std::string Cut(std::string_view text, std::size_t length) {
  return std::string(text.substr(0, std::min(text.size(), length)));
}

int Length(const std::string& text) {
  return static_cast<int>(text.size());
}

// Blank items and those starting with " -" or " ─" are separators: never framed.
bool IsSeparator(const std::string& item) {
  return item.size() >= 2 && item[0] == ' ' &&
         (item[1] == ' ' || item[1] == '-' || item[1] == HorizontalLine);
}

// The drawn pull-down reaches below BoxY2 by four pixels per item plus two.
int DrawnBoxBottom(const MenuRec& m) {
  // With a text height of 8 and three items, BoxY2 is BoxY1 + 29 and the drawn bottom BoxY1 + 43,
  // just below the last row, which ends at BoxY1 + 40.
  return m.BoxY2 + 4 * m.ItemCount + 2;
}

// Needs the left button down as well as the pointer on a row, so it gives 0 both between rows and
// after a release.
int FindItem(const MenuRec& m) {
  for (int l = 1; l <= m.ItemCount; ++l) {
    if (MouseClickInRect(m.ItemX1[l], m.ItemY1[l], m.ItemX2[l], m.ItemY2[l], 1)) return l;
  }
  return 0;
}

// Style 2 without filling draws a sunken border around the title and leaves its text alone.
void DrawPressedTitle(const MenuRec& m) {
  DrawPanel(m.TitleX1 - 3, m.TitleY1 - 3, m.TitleX1 + 8 * Length(m.Title) + 3, m.TitleY1 + 10,
            MenuBar.BarColour, 2, false);
}

// Opens the pull-down of m while the left button stays down and returns the item released
// over, or -1.
int RunPullDown(MenuRec& m) {
  const int colX1 = m.TitleX1, colX2 = m.ItemX2[1], colY2 = GetMaxY();
  int item = -1;

  MouseVisible(false);
  DrawPressedTitle(m);
  // The cursor must be hidden and the box not yet drawn here, or either would end up in the saved
  // image and be put back on closing.
  GetImage(m.BoxX1, m.BoxY1, m.BoxX2, DrawnBoxBottom(m), m.Saved.data());
  DrawPanel(m.BoxX1, m.BoxY1, m.BoxX2, DrawnBoxBottom(m), MenuBar.BarColour, 1, true);
  for (int l = 1; l <= m.ItemCount; ++l) {
    WriteText(m.ItemX1[l], m.ItemY1[l], MenuBar.TextColour, MenuBar.BarColour, m.Items[l]);
  }
  MouseVisible(true);
  // The press begins on the title; row tracking starts once the pointer leaves it or the button is
  // released.
  while (MouseClickInRect(m.TitleX1, MenuBar.BarY1, m.TitleX2, MenuBar.BarY2, 1)) {
  }

  // The column runs from the title down to the bottom of the screen; its lower part starts
  // below the bar.
  while (MouseClickInRect(colX1, MenuBar.BarY1, colX2, colY2, 1)) {
    int l = 0;
    do {
      l = FindItem(m);
    } while (l == 0 && MouseClickInRect(colX1, MenuBar.BarY2, colX2, colY2, 1));
    // The pointer is back on the title, has left the column, or was released between rows. The
    // earlier row is forgotten; the outer condition then decides whether tracking goes on.
    if (l == 0) {
      item = -1;
      continue;
    }
    item = l;
    const int fx1 = m.ItemX1[l] - 2, fy1 = m.ItemY1[l] - 3;
    const int fx2 = m.ItemX1[l] + 8 * Length(m.Items[l]), fy2 = m.ItemY1[l] + 10;
    MouseVisible(false);
    if (!IsSeparator(m.Items[l])) DrawPanel(fx1, fy1, fx2, fy2, MenuBar.BarColour, 1, false);
    MouseVisible(true);
    // Holds the highlight until the pointer leaves the row or the button is released. On a
    // release, item keeps l and the outer loop ends.
    while (MouseClickInRect(m.ItemX1[l], m.ItemY1[l], m.ItemX2[l], m.ItemY2[l], 1)) {
    }
    MouseVisible(false);
    // Style 4 draws no border rings, so this only fills: it wipes the highlight together with the
    // text, which is then written again.
    DrawPanel(fx1, fy1, fx2, fy2, MenuBar.BarColour, 4, true);
    WriteText(m.ItemX1[l], m.ItemY1[l], MenuBar.TextColour, MenuBar.BarColour, m.Items[l]);
    MouseVisible(true);
  }
  // Dragging sideways off a row also ends the loop with item still set; only a pointer still
  // inside the column counts as a choice.
  if (!MouseInRect(colX1, MenuBar.BarY2, colX2, colY2)) item = -1;

  MouseVisible(false);
  DrawPressedTitle(m);
  PutImage(m.BoxX1, m.BoxY1, m.Saved.data(), CopyPut);
  MouseVisible(true);
  // The saved image covers only the box below the bar, so the sunken title is removed by redrawing
  // the bar.
  MenuDraw();
  return item;
}

}  // namespace

// Reads menuCount * (1 + itemsPerMenu) slots from table, after limiting menuCount to MaxMenus.
// Calling it again replaces the previous bar.
void MenuInit(int x1, int y1, int x2, int barColour, int textColour, const std::string_view* table,
              int menuCount, int itemsPerMenu, int slotLength) {
  MenuFree();
  MenuBar.BarColour = barColour;
  MenuBar.TextColour = textColour;
  // The font must be set before measuring, as all the rectangles derive from cw and ch.
  SetTextStyle(DefaultFont, HorizDir, 1);
  const int cw = TextWidth("X");
  const int ch = TextHeight("X");
  menuCount = std::min(menuCount, MaxMenus);
  const auto slot = static_cast<std::size_t>(std::max(slotLength, 0));

  MenuBar.BarX1 = x1;
  MenuBar.BarY1 = y1;
  MenuBar.BarX2 = x2;
  MenuBar.BarY2 = y1 + ch + 7;
  int left = MenuBar.BarX1;
  const int top = MenuBar.BarY2 + 1;
  const std::string_view* next = table;
  MenuBar.Menus.resize(static_cast<std::size_t>(std::max(menuCount, 0)));
  for (MenuRec& m : MenuBar.Menus) {
    m.BoxX1 = left;
    m.BoxY1 = top;
    m.Title = Cut(Cut(*next++, slot), MaxTextLength);
    int width = Length(m.Title);
    m.TitleX1 = m.BoxX1 + 4;
    m.TitleY1 = MenuBar.BarY1 + 4;
    m.TitleX2 = m.TitleX1 + width * cw + 1;
    m.TitleY2 = MenuBar.BarY2;
    for (int j = 1; j <= itemsPerMenu; ++j) {
      std::string text = Cut(Cut(*next++, slot), MaxTextLength);
      // The slot is read before it is skipped, so that next still reaches the following title when
      // itemsPerMenu exceeds MaxItems.
      if (j > MaxItems) continue;
      if (!text.empty()) {
        text = Cut(" " + text, MaxTextLength);
        // Ends up as the number of the last non-empty item: "A", "", "B" gives 3, and the gap
        // keeps its row and number.
        m.ItemCount = j;
      }
      width = std::max(width, Length(text));
      m.Items[j] = std::move(text);
    }
    m.BoxX2 = m.BoxX1 + width * cw + 6;
    m.BoxY2 = m.BoxY1 + (ch + 1) * m.ItemCount + 2;
    for (int l = 1; l <= m.ItemCount; ++l) {
      m.ItemX1[l] = m.BoxX1 + 4;
      // Rows are ch + 5 pixels apart, 13 for a height of 8, while each hit area is only ch + 2
      // high; that leaves a strip between rows where FindItem gives 0.
      m.ItemY1[l] = m.BoxY1 + 5 + (l - 1) * (ch + 5);
      m.ItemX2[l] = m.BoxX2 - 4;
      m.ItemY2[l] = m.ItemY1[l] + ch + 1;
      // Centred in width characters; an odd space goes in front.
      const int extra = width - Length(m.Items[l]);
      // With width 10 and a text of 5 characters, extra is 5: three spaces go in front and two
      // behind.
      const auto before =
          std::min<std::size_t>(static_cast<std::size_t>((extra + 1) / 2), MaxCentringRun);
      const auto after =
          std::min<std::size_t>(static_cast<std::size_t>(extra - (extra + 1) / 2), MaxCentringRun);
      m.Items[l] =
          Cut(std::string(before, ' ') + m.Items[l] + std::string(after, ' '), MaxTextLength);
    }
    // Must be the rectangle that RunPullDown passes to GetImage; a smaller one would let the
    // capture write past the end of Saved.
    m.SavedSize = ImageSize(m.BoxX1, m.BoxY1, m.BoxX2, DrawnBoxBottom(m));
    m.Saved.assign(m.SavedSize, 0);
    // A title of 4 characters, each 8 pixels wide, moves the next menu 6 * 8 + 1 = 49 pixels to
    // the right.
    left += (Length(m.Title) + 2) * cw + 1;
  }
  MenuBar.MenuCount = static_cast<int>(MenuBar.Menus.size());
  MenuBar.Built = true;
}

// Sets text style, justification, fill and line style globally and does not restore them.
void MenuDraw() {
  if (!MenuBar.Built) return;
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetTextJustify(LeftText, TopText);
  SetFillStyle(SolidFill, MenuBar.BarColour);
  SetLineStyle(SolidLn, 0, NormWidth);
  MouseVisible(false);
  DrawPanel(MenuBar.BarX1, MenuBar.BarY1, MenuBar.BarX2, MenuBar.BarY2, MenuBar.BarColour, 1, true);
  for (const MenuRec& m : MenuBar.Menus) {
    WriteText(m.TitleX1, m.TitleY1, MenuBar.TextColour, MenuBar.BarColour, m.Title);
  }
  MouseVisible(true);
}

// Blocks until an item is released over or a press lands outside the bar. Callers should test
// item: after a pull-down closed without a choice, menu can still hold its number.
void MenuSelect(int& menu, int& item) {
  menu = -1;
  item = -1;
  if (!MenuBar.Built) return;
  MenuDraw();
  for (;;) {
    int found = 0;
    for (int i = 1; i <= MenuBar.MenuCount && found == 0; ++i) {
      const MenuRec& m = MenuBar.Menus[static_cast<std::size_t>(i - 1)];
      if (MouseClickInRect(m.TitleX1, m.TitleY1 - 2, m.TitleX2, m.TitleY2, 1)) found = i;
    }
    if (found != 0) {
      menu = found;
      item = RunPullDown(MenuBar.Menus[static_cast<std::size_t>(found - 1)]);
    } else if (item < 1) {
      menu = -1;
    }
    // With the button still down the search repeats at once, so dragging from an open menu onto
    // another title opens that one.
    if (MouseButtons() != 0) continue;
    if (item < 1) {
      while (MouseButtons() == 0) {
      }
    }
    // A press outside the bar belongs to the caller: return with the button still down.
    if (MouseButtons() != 0 &&
        !MouseInRect(MenuBar.BarX1, MenuBar.BarY1, MenuBar.BarX2, MenuBar.BarY2))
      return;
    if (item >= 0) return;
  }
}

// Swapping with an empty vector releases the memory of texts and save buffers, which clear() could
// keep as capacity.
void MenuFree() {
  std::vector<MenuRec>().swap(MenuBar.Menus);
  MenuBar.MenuCount = 0;
  MenuBar.Built = false;
}
