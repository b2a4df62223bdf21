// The application object of minTorp: builds the main window and opens the project named on the command line.
#ifndef MINTORP_MT_APP_H
#define MINTORP_MT_APP_H

#include <wx/app.h>

class AiMainApp : public wxApp {
public:
    bool OnInit() override;
};

#endif
