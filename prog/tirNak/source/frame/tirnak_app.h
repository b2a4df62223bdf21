// The application object of tirNak: builds the main frame and opens the project named on the command line.
#ifndef TIRNAK_FRAME_TIRNAK_APP_H
#define TIRNAK_FRAME_TIRNAK_APP_H

#include <wx/app.h>
#include <wx/intl.h>

class TirNakApp : public wxApp {
public:
    bool OnInit() override;

private:
    wxLocale m_locale;
};

#endif
