// What the window tests reach inside the main window: its controls, items, dialogs and
// handlers, which the window keeps private. Made on the spot from the window,
// `MainWindowTestAccess(form).Memo`; the dialogs are made as their command would.
#pragma once

#include "dialogs/AboutBox.h"
#include "dialogs/HtmlExportDialog.h"
#include "dialogs/OmdWriterDialog.h"
#include "dialogs/SongPicker.h"
#include "window/MainWindow.h"

namespace vorivuv {

struct MainWindowTestAccess {
  explicit MainWindowTestAccess(TFormMain& f) : form(f) {}

  TFormMain& form;
  const QString& CurrentFileName = form.CurrentFileName;
  MelodyRecord& Melody = form.melody_;

  QPlainTextEdit* const& Memo = form.Memo;
  QWidget* const& Panel1 = form.Panel1;
  QLineEdit* const& EditFile = form.EditFile;
  QComboBox* const& ComboBoxTempo = form.ComboBoxTempo;
  QLineEdit* const& EditMidi = form.EditMidi;
  TUpDown* const& UpDownMidi = form.UpDownMidi;
  QLineEdit* const& EditCount = form.EditCount;

  QAction* const& mnOpen = form.mnOpen;
  QAction* const& mnSave = form.mnSave;
  QAction* const& mnSaveAs = form.mnSaveAs;
  QAction* const& mnToOn = form.mnToOn;
  QAction* const& mnInOnPut = form.mnInOnPut;
  QAction* const& mnExit = form.mnExit;
  QAction* const& mnUndo = form.mnUndo;
  QAction* const& mnRedo = form.mnRedo;
  QAction* const& mnToData = form.mnToData;
  QAction* const& mnClear = form.mnClear;
  QAction* const& mnClip = form.mnClip;
  QAction* const& mnDisp = form.mnDisp;
  QAction* const& mnXIT = form.mnXIT;
  QAction* const& mnReverse = form.mnReverse;
  QAction* const& mnKeyToMld = form.mnKeyToMld;
  QAction* const& mnMldToKey = form.mnMldToKey;
  QAction* const& mnTonePlus = form.mnTonePlus;
  QAction* const& mnPlay = form.mnPlay;
  QAction* const& mnHelpDisp = form.mnHelpDisp;
  QAction* const& mnAbout = form.mnAbout;

  // The dialogs; null until their command first opened them.
  TAboutBox* const& AboutBox = form.AboutBox;
  TFormHtml* const& FormHtml = form.FormHtml;
  TToOnPutDlg* const& ToOnPutDlg = form.ToOnPutDlg;
  // The dialogs, made when not yet opened.
  TFormHtml& formHtml() { return form.formHtml(); }
  TToOnPutDlg& toOnPutDlg() { return form.toOnPutDlg(); }
  TInOnPut& inOnPut() { return form.inOnPut(); }

  // The save command run directly, past its item's enabled state.
  void mnSaveClick() { form.mnSaveClick(); }
};

}  // namespace vorivuv
