// The language: the choice at start-up and the texts of both languages.
//
//   languageTable ..... the texts, English and Italian side by side
//   chooseLanguage .... the language screen unless the configuration chose
//   loadLanguageTexts . the texts of the chosen language into g.ui.texts
//   filledText ........ a text with its fields filled in

#include "ui/language.h"

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "program/program.h"

#include <array>
#include <string>
#include <string_view>

namespace velmora {

namespace {

// One row of the table: which member of LanguageTexts it fills and the wording for each language.
// loadLanguageTexts walks the rows and knows nothing else of the texts, so a new text needs both a
// member in LanguageTexts and a row here; a member without a row keeps whatever it held.
struct LanguageText {
    // A pointer to member names the field without an object, so the table can be constexpr;
    // loadLanguageTexts applies it to g.ui.texts.
    std::string LanguageTexts::*text;
    // A view of a literal, which lives as long as the program. A hex escape swallows every hex
    // digit after it, so a literal is split where such a digit follows: "\xF3" and "2" written
    // together would be read as one code.
    std::string_view english;
    // Both wordings have the same type, so swapping them in a row still compiles. A text with "{}"
    // needs its fields in the same order in both, since filledText fills them by position.
    std::string_view italian;
};

// Code page 437 bytes. The blanks belong to the texts: most are as wide as
// the prompt area, so that printing one covers whatever stood there.
// Letters beyond ASCII are written as escapes of their code page 437 codes.
// The window title's texts follow: plain ASCII, a field at each "{}";
// their words are the screen's (ROS, Sweep, Buffer pieno). The plot's texts
// come last, a field at each "{}" as well.
constexpr auto languageTable = std::to_array<LanguageText>({
    {&LanguageTexts::textPleaseWait, "                       please wait               ",
     "                     prego attendere             "},
    {&LanguageTexts::textPressKeyToContinue, "                  press a key to continue  ",
     "            premere un tasto per continuare"},
    {&LanguageTexts::textElementHeader, "Type Val Conn Key Sel", "Tipo Val Conn Key Sel"},
    {&LanguageTexts::textKeyHint, "q=quit r=new F4=help", "q=quit r=new F4=help"},
    {&LanguageTexts::textSwrLabel, "SWR= ", "ROS= "},
    {&LanguageTexts::textValuePrompt, "Value  (ohm-uH-pF-m)", "Valore (ohm-uH-pF-m)"},
    {&LanguageTexts::textReactancePrompt, "reactance X (ohm)", "reattanza X (ohm)"},
    {&LanguageTexts::textLineImpedancePrompt, "Line impedance (ohm)", "Imp. di linea (ohm)"},
    {&LanguageTexts::textVelocityFactorPrompt, "    Speed factor   ",
     "Fattore di velocit\x85"}, // velocità
    {&LanguageTexts::textAttenuationPrompt, "Attenuation  (dB/m)", "Fat. perdita (dB/m)"},
    {&LanguageTexts::textStartFormPrompt, "A)mm. I)mp. C).o.r.", "A)mm. I)mp. C).d.r."},
    {&LanguageTexts::textReflectionTitle, "Coefficient of ref", "Coeff. di rifless."},
    {&LanguageTexts::textSweepStartPrompt, "start freq. (MHz)", "f iniziale in MHz"},
    {&LanguageTexts::textSweepStopPrompt, "stop  freq. (MHz)", "f  finale  in MHz"},
    {&LanguageTexts::textSweepStepPrompt, "freq. step  (MHz)", "incremento in MHz"},
    {&LanguageTexts::textPrinterChoice, "E)pson / H)p laser", "E)pson o H)p laser"},
    {&LanguageTexts::textSizeChoice, "G) big or P) small", "G)rande o P)iccola"},
    {&LanguageTexts::textPressKeyToExit, "     press a key to exit",
     "premere un tasto per uscire "},
    {&LanguageTexts::textError, "        *******        E R R O R       *******        ",
     "        *******       E R R O R E       *******        "},
    {&LanguageTexts::textTolZ, "  Tolerance of Z   ", "  Tolleranza su Z  "},
    {&LanguageTexts::textTolC, "  Tolerance of C   ", "  Tolleranza su C  "},
    {&LanguageTexts::textTolL, "  Tolerance of L   ", "  Tolleranza su L  "},
    {&LanguageTexts::textTolLineLength, "  Tol. lenght of T ", "  Toll.lunghezza T "},
    {&LanguageTexts::textTolLineImpedance, "Tol. impedance of T", "  Toll.impedenza T "},
    {&LanguageTexts::textPressEscToQuit, "press <ESC> to quit", " <ESC> per uscire  "},
    {&LanguageTexts::textBufferFull, "    Buffer full    ", "   Buffer pieno    "},
    {&LanguageTexts::textLoadTitle, "Load net from disk ", "Leggi rete da disco"},
    {&LanguageTexts::textSaveTitle, "Save net on def-disk", "Salva rete su disco"},
    {&LanguageTexts::textPointsPerArcTitle, "  Points per arc   ", "Impostazione di Ppa"},
    {&LanguageTexts::textFileNotFound, "  File not found   ", " File non trovato  "},
    {&LanguageTexts::textFileNotSaved, "  File not saved   ", " Rete non salvata  "},
    {&LanguageTexts::textMeasuredLoadTitle, "Load meas. (.s1p)  ", "Leggi misura (.s1p)"},
    {&LanguageTexts::textBadS1pFile, "   Bad .s1p file   ", " File .s1p errato  "},
    {&LanguageTexts::textConfirm, "Press <Y> to confirm", "<Y> per confermare "},
    {&LanguageTexts::textTitleEndPoint, "end R {} X {} ohm, SWR {} at {} MHz",
     "fine R {} X {} ohm, ROS {} a {} MHz"},
    {&LanguageTexts::textTitleEndPointUndefined, "end point undefined at {} MHz",
     "punto finale indefinito a {} MHz"},
    {&LanguageTexts::textTitleLoss, ", loss {} dB", ", perdita {} dB"},
    {&LanguageTexts::textSweepSummary, "Sweep {}..{} MHz: {} steps", "Sweep {}..{} MHz: {} passi"},
    {&LanguageTexts::textSweepBest, ", best SWR {} at {} MHz", ", miglior ROS {} a {} MHz"},
    {&LanguageTexts::textSweepLoss, ", loss {} dB worst, {} dB mean",
     ", perdita {} dB peggiore, {} dB media"},
    {&LanguageTexts::textMonteCarloSummary, "Monte Carlo: {} trials", "Monte Carlo: {} prove"},
    {&LanguageTexts::textMonteCarloYield, ", yield {} at SWR<=2", ", resa {} a ROS<=2"},
    {&LanguageTexts::textMonteCarloWorst, ", worst SWR {}", ", ROS peggiore {}"},
    {&LanguageTexts::textRunEscape, " (ESC)", " (ESC)"},
    {&LanguageTexts::textRunBufferFull, " (buffer full)", " (buffer pieno)"},
    {&LanguageTexts::textPictureSaved, "saved", "salvata"},
    {&LanguageTexts::textPictureNotSaved, "cannot save", "impossibile salvare"},
    {&LanguageTexts::textPlotSweepTitle, "Sweep {}..{} MHz, step {} MHz: {} frequencies",
     "Sweep {}..{} MHz, passo {} MHz: {} frequenze"},
    {&LanguageTexts::textPlotTrialTitle, "Monte Carlo Z{}% C{}% L{}% T{}%/{}% N={}: {} trials",
     "Monte Carlo Z{}% C{}% L{}% T{}%/{}% N={}: {} prove"},
    {&LanguageTexts::textPlotDone, ", done", ", completato"},
    {&LanguageTexts::textPlotEscape, ", stopped by ESC", ", fermato con ESC"},
    {&LanguageTexts::textPlotBufferFull, ", buffer full", ", buffer pieno"},
    {&LanguageTexts::textPlotSwrAxis, "SWR", "ROS"},
    {&LanguageTexts::textPlotLossAxis, "loss dB", "perdita dB"},
    {&LanguageTexts::textPlotLossFigures, "worst loss {} dB   mean loss {} dB",
     "perdita peggiore {} dB   media {} dB"},
    {&LanguageTexts::textPlotCountAxis, "trials", "prove"},
    {&LanguageTexts::textPlotBand,
     "SWR\xF3"
     "2 from {} to {} MHz ({} frequencies)",
     "ROS\xF3"
     "2 da {} a {} MHz ({} frequenze)"},
    {&LanguageTexts::textPlotNoBand,
     "SWR\xF3"
     "2: no band at f0",
     "ROS\xF3"
     "2: nessuna banda a f0"},
    {&LanguageTexts::textPlotAboveTop, "\x1E above {}", "\x1E oltre {}"},
    {&LanguageTexts::textPlotTrialFigures, "worst SWR {}   best SWR {}   {} trials",
     "ROS peggiore {}   migliore {}   {} prove"},
    {&LanguageTexts::textPlotKeys, "W=print   any other key=back",
     "W=stampa   altro tasto=ritorno"},
    {&LanguageTexts::textOptimiseLowPrompt, "lower freq. (MHz)", "f inferiore in MHz"},
    {&LanguageTexts::textOptimiseHighPrompt, "upper freq. (MHz)", "f superiore in MHz"},
    {&LanguageTexts::textOptimiseRunning, "   Optimisation    ", "  Ottimizzazione   "},
    {&LanguageTexts::textOptimiseWorst, "band SWR   {}", "ROS banda  {}"},
    {&LanguageTexts::textOptimiseLimit, "B-F limit  {}", "limite B-F {}"},
    {&LanguageTexts::textOptimiseNoLimit, "B-F limit  none", "limite B-F nessuno"},
    {&LanguageTexts::textOptimiseKeys, "E=E24  other=end", "E=E24  altro=fine"},
    {&LanguageTexts::textOptimiseE24, "E24 SWR    {}", "E24 ROS    {}"},
    {&LanguageTexts::textOptimiseLoss, "band loss  {} dB", "perdita    {} dB"},
    {&LanguageTexts::textOptimiseE24Loss, "E24 loss   {} dB", "E24 perd.  {} dB"},
    {&LanguageTexts::textOptimiseEnd, "any key=end", "un tasto=fine"},
    {&LanguageTexts::textOptimiseUnavailable, "no optimiser here", "niente ottimizzatore"},
    {&LanguageTexts::textBandLoadModel, "F)ixed E)lement", "F)issa E)lemento"},
    {&LanguageTexts::textTitleBand, ", band SWR {} at {}-{} MHz", ", ROS banda {} a {}-{} MHz"},
    {&LanguageTexts::textMonteCarloBandYield,
     ", band yield {}/{}/{}% at SWR<=1.5/2/3, worst band SWR {}",
     ", resa banda {}/{}/{}% a ROS<=1.5/2/3, ROS banda peggiore {}"},
    {&LanguageTexts::textPlotBandKeys, "W=print   B=f0/band   any other key=back",
     "W=stampa   B=f0/banda   altro tasto=ritorno"},
    {&LanguageTexts::textPlotBandFigures, "band {}-{} MHz: worst SWR {}   best SWR {}   {} trials",
     "banda {}-{} MHz: ROS peggiore {}   migliore {}   {} prove"},
    {&LanguageTexts::textMatchKindPrompt, "L)net S)tub Q)uarter", "L)rete S)tub Q)uarto"},
    {&LanguageTexts::textMatchStubPrompt, "Stub O)pen C)losed", "Stub O)aperto C)orto"},
    {&LanguageTexts::textMatchCount, "{} solutions 1-{}:", "{} soluzioni 1-{}:"},
    {&LanguageTexts::textMatchKeys, "Enter=ok Esc=cancel", "Invio=ok Esc=annulla"},
    {&LanguageTexts::textMatchNone, "   No solution     ", " Nessuna soluzione "},
    {&LanguageTexts::textQualityTitle, "Q factor  (0=ideal)", "Fattore Q (0=ideale)"},
    {&LanguageTexts::textExportChoice, "S)pice T)ouchstone", "S)pice o T)ouchstone"},
    {&LanguageTexts::textExportTitle, "Export net to disk ", "Esporta su disco"},
    {&LanguageTexts::textExportWritten, "Written {}", "Scritto {}"},
    {&LanguageTexts::textTitleExportWritten, "{} written", "{} scritto"},
    {&LanguageTexts::textTitleExportNotWritten, "{} not written: {}", "{} non scritto: {}"},
});

// Accepts exactly four one-letter strings. Anything else, an empty string or a whole word
// included, makes chooseLanguage ask.
bool isLanguageChosen(const std::string& language) {
    // The small letters count here because the configured value is tested before
    // takeCapitalLanguage has run on it.
    return language == "i" || language == "I" || language == "e" || language == "E";
}

// Either case of the letter counts.
void takeCapitalLanguage() {
    // A reference, so the letter is changed in place; a string other than "i" or "e" stays as it
    // is. The capital matters because later tests, here and in the help pages, compare with "I"
    // alone: a language left at "i" would show English.
    std::string& language = g.ui.language;
    if (language == "i") language = "I";
    if (language == "e") language = "E";
}

// The wording is fixed and in both languages because g.ui.texts is filled only after the choice.
void showLanguageScreen() {
    // Row first, then column.
    locateText(1, 21);
    printText("VELMORA");
    locateText(15, 14);
    printText("Language/Linguaggio   I=Italiano E=English");
}

// Returns only once g.ui.language is exactly "I" or "E"; there is no default and no key that
// leaves the choice open.
void waitForLanguageKey() {
    do {
        // The language itself serves as the key buffer, so during the wait it may hold an empty
        // string or some other key. With "x" the capital step changes nothing, both tests fail and
        // the next poll overwrites it.
        g.ui.language = pollKey();
        // Must come before the loop's test, which knows the capitals only: "i" becomes "I" and
        // ends the wait, where it would otherwise be passed over.
        takeCapitalLanguage();
    } while (g.ui.language != "I" && g.ui.language != "E");
}

// The viewport is widened first so that the clearing is not confined to a smaller one, and the
// text position goes back to the top left corner.
void clearScreen() {
    setViewportWhole();
    clearViewport();
    locateText(1, 1);
}

} // namespace

// Has to run after readConfiguration, which may set the language, and before anything prints from
// g.ui.texts, such as the "please wait" notice. It also wipes the screen, so the chart frame is
// drawn after it.
void chooseLanguage() {
    if (!isLanguageChosen(g.ui.language)) {
        showLanguageScreen();
        waitForLanguageKey();
    }
    // Done on both paths, even when the configuration chose and no language screen was shown.
    clearScreen();
    // Needed for a configured "i" or "e"; after waitForLanguageKey the letter is a capital already
    // and this changes nothing.
    takeCapitalLanguage();
    // Last, because it takes every language other than "I" for English, a small "i" included.
    loadLanguageTexts();
}

// Overwrites each member the table names, so it can be run again after g.ui.language changes. It
// does not check the language.
void loadLanguageTexts() {
    const bool italian = g.ui.language == "I";
    for (const LanguageText& entry : languageTable)
        g.ui.texts.*entry.text = italian ? entry.italian : entry.english;
    // F12's message is the host's, which reads it from the platform's data.
    g.platform.title.pictureSaved = g.ui.texts.textPictureSaved;
    // Both messages are taken from g.ui.texts, so they must follow the loop; ahead of it they
    // would pass on the previous contents.
    g.platform.title.pictureNotSaved = g.ui.texts.textPictureNotSaved;
}

// Replaces each "{}" from left to right with the next field. For ", loss {} dB" and the field
// "0.3", the mark is found at 7, ", loss " and "0.3" are appended, from becomes 9 and the tail "
// dB" completes ", loss 0.3 dB".
std::string filledText(std::string_view text, std::initializer_list<std::string_view> fields) {
    std::string filled;
    const auto* field = fields.begin();
    // Start of the part of text not yet copied; it never passes the end of text.
    size_t from = 0;
    // The search runs over text and not over filled, so a "{}" inside a field's value is copied as
    // it stands.
    for (size_t at = text.find("{}"); at != std::string_view::npos; at = text.find("{}", from)) {
        filled.append(text.substr(from, at - from));
        // With too few fields the remaining marks vanish and nothing takes their place; surplus
        // fields are ignored, as the loop ends with the marks.
        if (field != fields.end()) filled.append(*field++);
        // Steps over the two characters of the mark.
        from = at + 2;
    }
    // Copies the whole text when it has no mark. When a mark ends the text, from equals its size,
    // for which substr gives an empty view and does not throw.
    filled.append(text.substr(from));
    return filled;
}

} // namespace velmora
