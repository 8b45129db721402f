#pragma once
// TChart1_F ("分析图表"): one business analysis at a time as a chart. The tree on the left names
// the analyses; a node is computed into dAnalysis (analysis.h) and drawn on the page " 图表 ";
// the page " 数据 " shows the rows with captions that fit the analysis and offers the exports
// (chartexports.h): the picture, its print, the grid as a workbook, a workbook with a native
// chart and a text document.

#include <QImage>
#include <QMap>
#include <QString>
#include <QWidget>

#include "reports/analysis.h"

class QAction;
class QCheckBox;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TDataGrid;
class TQueryModel;

namespace reports {

class TChart1_F : public QWidget {
    Q_OBJECT
public:
    explicit TChart1_F(QWidget* parent = nullptr);
    ~TChart1_F() override;

    // The tree: roots and their analysis nodes, expanded, the first root selected.
    void BuildAnalysisTree();
    // The selected node charted (nothing but the buttons for a root).
    void ShowAnalysis();
    // The chart drawn again in the chosen type ("其它..." asks for a type).
    void ApplyChartType();
    // The data page: empty values made 0, rows numbered, captions set, the grid opened.
    void ShowDataPage();
    void SetDataLabel(const QString& field, const QString& label);
    void SetDataLabels();

    // The outputs.
    void PrintPicture();     // 打印图片&P
    void SaveGraph();        // 保存图片&S
    void SaveGridToExcel();  // 存成 EXCEL
    void SaveToWord();       // 存成Word
    void SaveExcelChart();   // Excel图表

    // The analysis of the selected node, and the chart's picture with or without its title.
    const AnalysisSpec& spec() const { return m_spec; }
    QImage ChartPicture(bool withTitle = true) const;
    // The query the chart reads ("QChart"); the data page's is the grid's model ("QData").
    TQueryModel* chartQuery() const { return m_chartQuery; }
    TQueryModel* QData() const;
    // The chart type the series are drawn in (an item of cbGraphType; never "其它...").
    int chartItem() const { return m_chartItem; }
    QChartView* chartView() const { return DBChart1; }

    QWidget* pTree = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QWidget* pTop = nullptr;
    QWidget* pYear = nullptr;
    QLabel* lYear = nullptr;
    QLineEdit* eYear = nullptr;
    QWidget* pCom = nullptr;
    QLineEdit* eComUnit_ID = nullptr;
    QLineEdit* eComUnit_Name = nullptr;
    QPushButton* btnComUnit_ID = nullptr;
    QRadioButton* rbNum = nullptr;
    QRadioButton* rbPer = nullptr;
    QComboBox* cbGraphType = nullptr;
    QCheckBox* cbViewTree = nullptr;
    QCheckBox* cbDirection = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnSaveGraph = nullptr;
    QPushButton* btnWord = nullptr;
    QPushButton* btnExcelChart = nullptr;
    QPushButton* btnGraphStyle = nullptr;
    QPushButton* btnExit = nullptr;
    QLabel* lUnit = nullptr;
    QLabel* lMaterial_Name = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QChartView* DBChart1 = nullptr;
    TDataGrid* dxDBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* NEXCEL = nullptr;
    QAction* NWord = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildTop();
    void buildPages();
    void treeClicked(QTreeWidgetItem* item);
    void drawChart();
    void applyDirection();
    void setDataExports(bool on);
    QTreeWidgetItem* AddTreeNode(QTreeWidgetItem* parent, const QString& text, int image, int selectedImage);
    AnalysisSpec selectedSpec() const;
    QString goodsCaption() const;
    QString dataCaption() const;

    AnalysisSpec m_spec;
    TQueryModel* m_chartQuery = nullptr;
    QMap<QString, QString> m_labels;  // the data page's shown fields and their captions
    QString m_goodsId, m_goodsName;
    QString m_exportCaption;  // the analysis's caption, set when its data page is shown
    int m_chartItem = 0;
    bool m_treeToggled = false;  // the tree was just expanded or collapsed
    bool m_closed = false;
};

} // namespace reports
