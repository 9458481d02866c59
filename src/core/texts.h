// SPDX-License-Identifier: MIT
// Every fixed text the windows show, in Russian and English.
#pragma once

#include "clock.h"
#include "language.h"

#include <array>
#include <string>
#include <string_view>

// Every fixed text of the program's own windows, UTF-8. Inside the texts
// "\n" is a line feed alone and "\r\n" a carriage return with a line feed:
// the two are not interchangeable.
namespace quorvel::texts {

struct Bilingual {
    std::string_view en;
    std::string_view ru;
};

std::string_view pick(const Bilingual& text, Language language);

inline constexpr std::string_view productName = "Quorvel";

// Second instance refused. "p", "p", "y", "y" are Latin letters among Cyrillic ones.
inline constexpr std::string_view alreadyRunning = "П"
                                                   "p"
                                                   "ог"
                                                   "p"
                                                   "амма "
                                                   "y"
                                                   "же зап"
                                                   "y"
                                                   "щена";

// Design caption of the start button, in Latin letters (the Cyrillic one is startButton.ru).
inline constexpr std::string_view startDesignCaption = "CTAPT";

// Main window set-up.
inline constexpr Bilingual startButton{"START", "СТАРТ"};
inline constexpr Bilingual infoButton{"Info", "Инфо"};
inline constexpr Bilingual answerCaption{"a n s w e r :", "о т в е т :"};
// Shown when the window is first shown: the Russian form quotes "СТАРТ".
inline constexpr Bilingual welcome{
    "This program can help to answer your question!\nFormulate it and press \"START\".",
    "Программа поможет узнать ответ на интересующий Вас вопрос! Сформулируйте его и нажмите "
    "\"СТАРТ\"!"};
// Shown by the aphorism rotation and the start-up greeting step: no quotes in Russian.
inline constexpr Bilingual help{
    "This program can help to answer your question!\nFormulate it and press \"START\".",
    "Программа поможет узнать ответ на интересующий Вас вопрос! Сформулируйте его и нажмите "
    "СТАРТ!"};
inline constexpr Bilingual firstLaunch{
    "Welcome to the amazing world\r\nQuorvel!\r\nSay your question and press \"START\".",
    "Добро пожаловать в удивительный мир\r\nвсевозможных вопросов и ответов\r\nQuorvel!\r\n"
    "Задумайте вопрос и нажмите СТАРТ."};

// Exit button and exit sequence.
inline constexpr Bilingual exitQuit{"Quit", "Выход"};
inline constexpr Bilingual exitTray{"Tray", "Свернуть"};
inline constexpr Bilingual farewell{"All in your hands!", "Всё в Ваших руках!"};
inline constexpr Bilingual goodbye{"Goodbye!", "До свидания!"};

// Menus: Russian in both languages.
inline constexpr std::string_view menuInitializerIndex = "Индекс инициализатора";
inline constexpr std::string_view menuPersonalisation = "Персонализация...";
inline constexpr std::string_view menuCloseProgram = "Закрывать программу";
inline constexpr std::string_view menuMinimiseToTray = "Сворачивать в трей";
inline constexpr std::string_view menuAutostartInTray = "Автозагрузка в трей";
inline constexpr std::string_view menuRestore = productName;
inline constexpr std::string_view menuClose = "Закрыть";

// Answer run.
inline constexpr Bilingual initialising{"Parameters initialisation...", "Инициализация параметров..."};
inline constexpr Bilingual calculating{"Calculation is in the process...", "Идёт расчёт..."};
inline constexpr Bilingual result{
    "Here is your result!\nPress \"START\" again if you want to ask one more question...",
    "Вот Ваш результат!\nНажмите СТАРТ ещё раз, если хотите задать новый вопрос..."};
inline constexpr Bilingual yes{"YES", "ДА"};
inline constexpr Bilingual no{"NO", "НЕТ"};

// Start-up index display.
inline constexpr Bilingual indexStepFirst{"Index of initializer number ",
                                          "Индекс инициализатора номер "};
inline constexpr Bilingual indexStepMiddle{"\r\nexpects importances\r\n", "\r\nожидает значения\r\n"};

// New-Year greetings, around the year's four digits: on 31 December the
// coming year, on 1 January the year begun.
inline constexpr Bilingual newYearEveBefore{"Happy coming New Year ", "С НАСТУПАЮЩИМ НОВЫМ "};
inline constexpr Bilingual newYearEveAfter{" ! ! !", " ГОДОМ ! ! !"};
inline constexpr Bilingual newYearBefore{"HAPPY NEW ", "С НОВЫМ "};
inline constexpr Bilingual newYearAfter{" YEAR ! ! !", " ГОДОМ ! ! !"};

// Accessible names of the main window's controls that show no words.
inline constexpr Bilingual accessibleSpinner{"Spinner", "Вертушка"};
inline constexpr Bilingual accessibleInterval{"Calculation step, ms", "Шаг расчёта, мс"};
inline constexpr Bilingual accessibleProgress{"Calculation progress", "Ход расчёта"};
inline constexpr Bilingual accessibleAnswer{"Answer", "Ответ"};

inline constexpr int kPromptSlots = 36;
using PromptTable = std::array<std::string_view, kPromptSlots>;

// Element k holds prompt slot k + 1, so a tick shows table[draw % 36];
// the last element (slot 36) is empty.
extern const PromptTable promptsRu;
extern const PromptTable promptsEn;
const PromptTable& prompts(Language language);

// Question-mark cycle by state 0..16.
extern const std::array<std::string_view, 17> questionMarks;

// Spinner glyph for state 1..8 ("|", "/", "-", "\", twice); other states give "".
std::string_view spinnerGlyph(int state);

// Value step `step` (1..11) of the start-up index display showing `value`.
std::string indexStepText(int step, int value, Language language);

// The greeting step's text: New-Year greetings on 31 December and 1 January,
// the help text on every other day.
std::string greetingText(const LocalDateTime& date, Language language);

// Names the personalisation dialog asks for and the statistics window shows.
inline constexpr std::string_view surname = "Фамилия";
inline constexpr std::string_view name = "Имя";
inline constexpr std::string_view middlename = "Отчество";

// The information window (Russian in both languages).
namespace information {
inline constexpr std::string_view title = "Информация";
inline constexpr std::string_view subtitle = "п р о г р а м м а   д а ё т   о т в е т";
inline constexpr std::string_view dedication = "Посвящение";
inline constexpr std::string_view interface = "Интерфейс";
inline constexpr std::string_view asking = "Задавая вопрос";
inline constexpr std::string_view answered = "Получая ответ";
inline constexpr std::string_view sms = "Quorvel @ SMS";
inline constexpr std::string_view thanksBySms = "СПС по SMS";
inline constexpr std::string_view antidepressant = "Антидепрессант";
inline constexpr std::string_view partners = "Партнеры проекта";
inline constexpr std::string_view licence = "Лицензия";
inline constexpr std::string_view about = "О программе...";
inline constexpr std::string_view officialSite = "Официальный сайт программы:";
inline constexpr std::string_view hide = "Скрыть инфо";
inline constexpr std::string_view zodiac = "Зодиакально *";
inline constexpr std::string_view zodiacFootnote
    = "* Случайный выбор скина при смене задиакального периода";
// Screen readers' name of the radio button of skin n: this and n.
inline constexpr std::string_view skinEntry = "Скин ";
} // namespace information

// The first-run localisation dialog, in both languages at once. "С" of
// "Сhoose" is the Cyrillic letter.
namespace localisation {
inline constexpr std::string_view title = "Localisation / Локализация";
inline constexpr std::string_view country = "Сhoose your country / Укажите страну:";
inline constexpr std::string_view language = "Interface language / Язык интерфейса:";
} // namespace localisation

// The personalisation dialog.
namespace personalisation {
inline constexpr std::string_view title = "Персонализация";
inline constexpr std::string_view request = "Чтобы программа отображала Вас как зарегистрированного "
                                            "владельца этой копии, пожалуйста заполните следующие поля:";
inline constexpr std::string_view optional = "* Персонализация не является обязательной";
} // namespace personalisation

// The statistics window; its title is the main window's "Info" caption.
namespace statistics {
inline constexpr std::string_view title = "Инфо";
inline constexpr std::string_view installed = "Установка:";
inline constexpr std::string_view started = "Запущен:";
inline constexpr std::string_view launches = "Запусков:";
inline constexpr std::string_view requests = "Запросов:";
inline constexpr std::string_view yesAnswers = "Ответов ДА:";
inline constexpr std::string_view noAnswers = "Ответов НЕТ:";
inline constexpr std::string_view marker = "Маркер версии:";
inline constexpr std::string_view owner = "Владелец копии:";
inline constexpr std::string_view index = "Инициализатор:";
inline constexpr std::string_view reset = "Сброс";
} // namespace statistics

// The regeneration window and its questions.
namespace regeneration {
inline constexpr std::string_view title = "Инициализатор";
inline constexpr std::string_view questionCaption = "Предупреждение";
inline constexpr std::string_view startQuestion
    = "Регенерация индекса займет от двух до пяти минут.\nНачать процесс?";
inline constexpr std::string_view interruptQuestion
    = "Регенерация индекса инициализатора не завершена полностью.\n"
      "Значения будут возвращены к первоначальным.\nОтменить процесс?";
inline constexpr std::string_view regenerate = "Регенерировать";
inline constexpr std::string_view interrupt = "Прервать регенерацию";
inline constexpr std::string_view completed = "Регенерация индекса завершена успешно.";
inline constexpr std::string_view save = "Сохранить";
// Screen readers' name of gauge n: this and n in two digits.
inline constexpr std::string_view gaugeName = "Индекс ";
} // namespace regeneration

} // namespace quorvel::texts
