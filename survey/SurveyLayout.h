#pragma once

#include <QString>

/// The names of the survey file's elements and attributes. This is the only
/// place that spells them: everything else reads and writes a survey through
/// the model (SurveyModel.h, SurveyEdits.h) or, where it must walk the tree
/// itself for speed, compares with these constants. Names are matched with
/// letter case ignored and written as spelt here.
namespace quorvel::survey::layout {

inline const QString kRoot = QStringLiteral("qvldocument");
/// The catalogue version the survey was made with, on the root.
inline const QString kWai = QStringLiteral("wai");
/// The conformance target, on the root; written only for a target other than the default.
inline const QString kTarget = QStringLiteral("target");
inline const QString kSites = QStringLiteral("sites");
inline const QString kSite = QStringLiteral("item");
inline const QString kSiteName = QStringLiteral("name");
inline const QString kPage = QStringLiteral("page");
inline const QString kPageAddress = QStringLiteral("url");
inline const QString kCheck = QStringLiteral("check");
inline const QString kCheckId = QStringLiteral("id");
inline const QString kCheckComment = QStringLiteral("comment");
/// Children of a page holding its texts.
inline const QString kScreenshot = QStringLiteral("screenshot");
inline const QString kPageComment = QStringLiteral("comment");

}  // namespace quorvel::survey::layout
