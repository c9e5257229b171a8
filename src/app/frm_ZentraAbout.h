#pragma once
// The about box the host's "About" menu command shows modally. It is a form
// of the component model, so scripts reach it and its controls by name
// (frmZentraAbout.Label2.Caption) like a project form.
#include "platform/vcl/Form.h"

namespace vcl {
class TBevel;
class TButton;
class TImage;
class TLabel;
class TLinkLabel;
} // namespace vcl

namespace zentra {

class TfrmZentraAbout : public vcl::TForm {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TfrmZentraAbout(vcl::TComponent* owner = nullptr);

    // The product's web site that the link opens.
    static QString productSite();

    // The host's "About" command: shows the box modally; headless, answers OK at once.
    vcl::TModalResult Execute();

    vcl::TImage* Image1;
    vcl::TLinkLabel* LinkLabel1;
    vcl::TLabel* Label2;
    vcl::TBevel* Bevel1;
    vcl::TButton* Button1;
};

} // namespace zentra
