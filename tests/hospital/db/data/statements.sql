-- Every statement text the workstation sends to the hospital database, as it
-- sends it (letter case and blanks kept). Entries start with a line
-- "--- #<number> area <n>", where the area is the part of the program that first
-- sends the text. <name> marks a value the program binds in place; <table> and
-- <PDEA SELECT> are text the program splices in (a switch table's name, and the
-- dangerous-drug SELECT that entry #33 returns).
--- #1 area 1
Select Host_ID() [HostID]
--- #2 area 1
Select top 1 Getdate() [ServerDate], Bygeneric [Bygeneric], Company [Company],   Address1 [Address], isnull(ClientName,'') as ClientName, isnull(ExDiscCashSupply,0) as ExDiscCashSupply,  isnull(AllowZeroOnHand,0) as AllowZeroOnHand, isnull(AllowPriceChange,0) as AllowPriceChange,  isnull(CompanyMarkup,0) as CompanyMarkup, isnull(isPharmaOptDiscountType, 0) as isPharmaOptDiscountType,  isnull(isValidateCardNumber,0) as isValidateCardNumber, isnull(isMarkUpGroup,0) as isMarkUpGroup,  isnull(isEmpOutPrice,0) as isEmpOutPrice, isnull(PHECartLocID,'20') [PHECartLocID]  From Patient_Data..tbHospitalInfo
--- #3 area 1
Select * from Inventory..tbHospitalInfo
--- #4 area 1
Select isnull(SeniorCitizen, 0) as SeniorCitizen, isnull(Cash,0) as Cash, isnull(Employee, 0) as Employee, isnull(VAT, 0) as VAT from Inventory..tbPharmaDiscountType
--- #5 area 1
Select IsNull(SeniorDiscount,0) [Discount] from PATIENT_DATA..tbHospitalInfo
--- #6 area 1
Select IsNull(CashEmployeeDiscount,0) [Discount] from PATIENT_DATA..tbHospitalInfo
--- #7 area 1
Select IsNull(CashEmployeeDiscount2,0) [Discount] from PATIENT_DATA..tbHospitalInfo
--- #8 area 1
Select isNull(GSISDependent,0) [Dependent], isnull(GSISMember,0) [Member] from Inventory..tbHospitalInfo
--- #9 area 1
Inventory..Pharma_GetDispensingLocation
--- #10 area 1
Select GetDate() As CurDate
--- #11 area 1
Select isnull(KeyValue,0) KeyValue from Inventory..<table> Where IDKey = '<key>'
--- #12 area 1
Inventory.dbo.Pharma_OkeyCharge '<IdNum>'
--- #13 area 1
Inventory.dbo.Pharma_OkeyChargeOPD '<OPDNum>'
--- #14 area 1
Select convert(varchar(10),BillingDate, 101) BillingDate From Patient_Data..tbPatient  Where Idnum = '<IdNum>'
--- #15 area 1
Inventory..Pharma_CheckClearance '<IdNum>'
--- #16 area 1
Inventory..Pharma_GetOpdAdmissionDate '<OPDNum>'
--- #17 area 1
select LateCharges from Patient_Data..tbOutPatient where IDNum = '<OPDNum>'
--- #18 area 1
select LateCharges from Patient_Data..tbPatient where IDNum = '<IdNum>' and DcrDate is not null
--- #19 area 1
Select Class from Build_File..tbCoCompany Where AccountNum = '<AccountNum>'
--- #20 area 1
Select convert(varchar(10),DCRDate, 101) as DcrDate From Patient_Data..tbPatient  Where Idnum = '<IdNum>'
--- #21 area 1
 Inventory.dbo.Pharma_AppendCharge '<UserID>' ,'<RefNum>',  '<Description>', '<Quantity>',  '<Amount>', '<IdNum>', '<ItemID>',  '<UnitPrice>', '<Discount>', '<DiscountType>',  '<Dosage>', '<Nurse>' , '<SCNumber>', '<Rate>'
--- #22 area 1
Select IdNum from INVENTORY..tbInvStockCard Where RefNum = '<slip>'
--- #23 area 1
Inventory..sp_Pharma_Validate_Chargeslip '<slip>'
--- #24 area 1
Select IdNum from INVENTORY..tbInvStockCard Where CreditMemoNum = '<memo>'
--- #25 area 1
Select top 1 Idnum from Inventory..tbInvstockcard where refnum = '<slip>'
--- #26 area 1
Select IsNull(ChargeSlip,1) as ChargeSlip From Inventory..tbChargeSlipTerminal where UserID = '<gEmployeeCode>'
--- #27 area 1
Inventory..UpdateChargeSlip_PerUser '<gEmployeeCode>'
--- #28 area 1
Inventory.dbo.Drug_AddStockCard '<v16>','<v1>','<v2>','<v3>','<v4>','<v15>','<v5>','<v6>','<v7>','<v8>','<v9>','<v10>','<v17>','<v18>','<v11>','<v12>','<v13>','OP','<v19>','<v20>','<v21>','<v22>','<v23>','<v24>','<v25>','<v26>','<v27>','<v28>','<v29>','<v30>','<v31>','<v32>','<v33>'
--- #29 area 1
Inventory.dbo.Pharma_IssuedDate '<IdNum>','<ItemID>'
--- #30 area 1
Inventory..Pharma_CancelNursingRequest '<IdNum>', '<department>', '<ItemID>', '<employee code>'
--- #31 area 1
Inventory..Pharma_CancelNursingRequest '<IdNum>', '<department>', '<ItemID>', '<employee code>', '<kind>'
--- #32 area 1
select isnull(b.class,'') as class from patient_data..tboutpatient a  left join build_file..tbcoCompany b on a.accountnum = b.accountnum where idnum = '<OPDNum>' 
--- #33 area 1
 select inventory.dbo.Fn_Inv_PDEASQL('(''20'')') as PDEA 
--- #34 area 1
Select * from inventory..tbinvmaster where itemid = '<ItemID>' and isPharmaDiscount = '1' 
--- #35 area 1
Select isnull(MDRPDrugPrice,0) as MDRPDrugPrice  from inventory..tbinvmaster where itemid = '<ItemID>' 
--- #36 area 1
Build_File..sp_Build_GetExecutivePackage '<IdNum>'
--- #37 area 1
Inventory..Pharma_SearchAccount '<text>'
--- #38 area 1
Inventory..Pharma_GetStation '<IdNum>', '<RefNum>'
--- #39 area 1
Select IsSeniorDiscounted From Inventory..tbInvMaster where ItemId = '<ItemID>'
--- #40 area 1
Inventory..Pharma_GetActualAmount '<RefNum>', '<ItemID>'
--- #41 area 1
Inventory..Pharma_GetGSISAmount '<ItemID>', '<gLocationID>', 1
--- #42 area 1
Select isnull(CreditLimit,0) as CreditLimit from Build_File..tbCoCompany where AccountNum = '<AccountNum>'
--- #43 area 1
Inventory..Pharma_GetChargesAccount '<AccountNum>'
--- #44 area 1
Select ItemID from Inventory..tbInvMaster Where Barcode = '<code>'
--- #45 area 1
Select ItemID from Inventory..tbInvMaster Where genericid = '<GenericID>'
--- #46 area 1
 Select isnull(FixedPrice,0) as FixedPrice from Inventory..tbInvent where ItemID = '<ItemID>'
--- #47 area 1
Select isnull(FixedCharge,0) as FixedCharge from Inventory..tbInvent where ItemID = '<ItemID>'
--- #48 area 1
Inventory..Pharma_GetDiscountInfo '<card>', '<ItemID>', '<type>'
--- #49 area 1
Select isnull(FixedEmp,0) as FixedEmp from Inventory..tbinvmaster where ItemID = '<ItemID>'  
--- #50 area 1
Inventory..sp_Pharma_CountPurchasedItem '<card>','<ItemID>', '<type>'
--- #51 area 1
Select isnull(isMDRP,0) as MDRP from Inventory..tbInvMaster where ItemID = '<ItemID>'
--- #52 area 1
Inventory..Pharma_GetCompany '<IdNum>'
--- #53 area 1
Inventory..Pharma_GetAntiBioticClass '<ItemID>'
--- #54 area 1
Inventory..PharmaCSR_GetPelmoraPrice '<ItemID>', '<LocationID>'
--- #55 area 1
Build_File..sp_Bui_GetPelmoraPatient '<IdNum>'
--- #56 area 1
Inventory..PharmaCSR_GetHMOPrice '<ItemID>', '<LocationID>'
--- #57 area 1
Select b.* from inventory..tbinvmaster a  inner join inventory..tbinvclassification b on a.itemclassificationid = b.itemclassificationid  where a.itemid = '<ItemID>'  and b.itemclassificationname like '%Dangerous Drug%'
--- #58 area 1
 Select * from build_file..tbcodoctor  where doctorid = '<doctor id>'  and isnull(s2number,'') <> ''  and s2expiry > getdate() 
--- #59 area 2
Select EmployeeId, Password from password..tbpasswordmain where departmentid in ('15','00') and Right_Code1 = 'A' and Right_Code2 = 'S' and Employeeid = '<EmployeeID>' and Password = '<cipher>'
--- #60 area 2
Select DISTINCT CardTypeName as CardTypeName,CardTypeID As Code From Inventory..tbPharmaCardType  Where CardTypeID = '<T>' and Status = 'A' ORDER by CardTypeName
--- #61 area 2
Select DISTINCT CardTypeName as CardTypeName,CardTypeID As Code From Inventory..tbPharmaCardType  Where CardTypeName Like '<T>%' and Status = 'A' ORDER by CardTypeName
--- #62 area 2
Select DISTINCT isnull(LastName, '') + ', ' + isnull(FirstName,'') + ' ' + isnull(MiddleName,'') as [CardHolder Name] , CardNum as Code, isnull(CardTypeID,'') as CardTypeID  From Inventory..tbPharmaCardMaster  Where CardNum = '<T>' Order by isnull(LastName, '') + ', ' + isnull(FirstName,'') + ' ' + isnull(MiddleName,'')
--- #63 area 2
Select DISTINCT isnull(LastName, '') + ', ' + isnull(FirstName,'') + ' ' + isnull(MiddleName,'') as [CardHolder Name] , CardNum as Code, isnull(CardTypeID,'') as CardTypeID  From Inventory..tbPharmaCardMaster  Where LastName Like '<T>%' Order by isnull(LastName, '') + ', ' + isnull(FirstName,'') + ' ' + isnull(MiddleName,'')
--- #64 area 2
Select Description, Code from Build_File..tbcoBusinessClass Where Code = '<T>' Order by Description
--- #65 area 2
Select Description, Code from Build_File..tbcoBusinessClass Where isMedicine = 1 and Description Like '<T>%' Order by Description
--- #66 area 2
Inventory.dbo.Pharma_MasterPatientInfo '<HospNum>'
--- #67 area 2
Select Idnum, BillingDate from PATIENT_DATA..tbpatient where idnum = '<IdNum>'
--- #68 area 2
Inventory..Pharma_CashAssessmentInfo '<Option1>', '<Option2>', '<Search>'
--- #69 area 2
Inventory..Pharma_SearchCashTransbyName '<Search>', 'PH'
--- #70 area 2
Inventory.dbo.Pharma_GetGeneric '<ItemID>'
--- #71 area 3
Select isnull(PHCSRIdleTime,59) [PHCSRIdleTime] from Patient_Data..tbHospitalInfo
--- #72 area 3
Inventory..Pharma_PatientListPending_ER '<strStation>','<strSearch>','<intOption>','<intSorted>','<strInOut>'
--- #73 area 3
Inventory..Pharma_PatientTranscription '<RevenueID>',<intOption>
--- #74 area 3
inventory..sp_Pharma_LoadPostReturns 'PC', '<key>'
--- #75 area 3
Inventory.dbo.Pharma_PaidAssessmentList '<intOption>', '<search>' 
--- #76 area 3
Inventory.dbo.Pharma_AssessmentList_WithSearch '<intOption>', '<strSearchPatient>'
--- #77 area 3
Inventory.dbo.Pharma_AssessmentList '<intOption>'
--- #78 area 3
Inventory.dbo.Pharma_PrescriptionList '<intOption>' , '<intHomeMed>' 
--- #79 area 3
Select top 1 Getdate() [ServerDate], Company [Company], Address1 [Address] From Patient_Data..tbHospitalInfo
--- #80 area 3
Inventory.dbo.Pharma_PaidAssessmentItems  '<strORNumber>'
--- #81 area 3
Update Billing.dbo.tbCashCommunication Set RecordStatus = 'Y'  Where Refnum = '<RefNum>'
--- #82 area 3
Select isnull(CashIDnum,'CASH') [CashIDnum] From Inventory..tbInvStockcard Where Refnum = '<strIdnumber>'
--- #83 area 3
Inventory..Pharma_GetCashReprint '<reference number>'
--- #84 area 3
Inventory..Pharma_CashRevokeAssessment '<RefNum>'
--- #85 area 3
Inventory..PharmaCsr_Check_Communication_In '<RevenueID>'
--- #86 area 3
Inventory..PharmaCsr_Check_Communication_Out '<RevenueID>'
--- #87 area 3
Inventory..PharmaCsr_Check_Communication_Out_ER '<RevenueID>'
--- #88 area 3
Inventory..Pharma_CheckQELTRequest 'PH', '<TransDate>'
--- #89 area 3
Inventory..PharmaCsr_Check_Communication_In_Count '<RevenueID>'
--- #90 area 3
Inventory..PharmaCsr_Check_Communication_Out_Count '<RevenueID>'
--- #91 area 3
Select top 1 itemid From inventory..tbinvent where LocationID = '20'and OnHand <= MinStockLevel and ItemStatus = 0
--- #92 area 3
inventory..sp_inv_PharmaExpiringDrugs
--- #93 area 3
Inventory..Pharma_ConfirmReturnMeds
--- #94 area 3
INVENTORY..Pharma_LoadDischargeNoticeCount 'PH'
--- #95 area 3
Inventory..Pharma_LoadDischargeNoticeWarning '<AdmNum>'
--- #96 area 3
Inventory.dbo.Pharma_GetPassword '<EmplNo>','15'
--- #97 area 3
INVENTORY..Pharma_LoadDischargeNotice 'PH'
--- #98 area 3
Inventory..Pharma_LoadDischargeNoticePatient '<IDNum>', 'PH'
--- #99 area 3
Inventory..Pharma_CheckWithPending '<IDNum>','PH'
--- #100 area 3
Inventory..Pharma_ClearPatientForDischarge '<AdmNo>','PH','<EmployeeCode>', '<Remarks>'
--- #101 area 3
Select isnull(FirstShift, '') as FirstShift, isnull(SecondShift,'') as SecondShift, isnull(ThirdShift,'') as ThirdShift from inventory..tbshiftdesc
--- #102 area 3
Inventory.dbo.Pharma_GetShift
--- #103 area 3
Select isnull(ChargeSlip,1) as ChargeSlip from Inventory..tbChargeSlipTerminal where UserID = '<gEmployeeCode>'
--- #104 area 3
Inventory..Pharma_SaveComputerLocation <location>
--- #105 area 3
Select * From Inventory..tbPharmaUserSettings Where EmployeeID = '<employee id>'
--- #106 area 3
Inventory..Pharma_SearchEmployee '<search text>'
--- #107 area 3
Inventory..Pharma_SaveEmployeeSettings '<employee id>',<mp>,<pr>,<ud>,<ret>,<cor>,<vpm>,<di>,<ver>,<vr>
--- #108 area 3
Update inventory..tbPharmaUserSettings  set canViewIncomeReport = '<0 or 1>' where employeeid = '<employee id>' 
--- #109 area 3
Update inventory..tbPharmaUserSettings  set canViewListofCorectedReports = '<0 or 1>' where employeeid = '<employee id>' 
--- #110 area 3
Select * from Inventory..tbPharmaDiscountType
--- #111 area 3
Inventory..Pharma_InsertDiscountType '<cash>', '<employee>','<senior>', '<vat>'
--- #112 area 3
Billing..sp_PARS_SearchRefNum '<reference number>'
--- #113 area 3
Select Station + space(100) + StationID as Station From Build_File..tbCoStation Where Status = 'A' Order By Station
--- #114 area 4
Inventory..Pharma_IsMedicareItem '<ItemID>'
--- #115 area 4
Select PatientsMed from Patient_Data..tbPatient2 Where IdNum = '<IdNum>'
--- #116 area 4
Inventory..Pharma_GetRoomClassAndMarkUp '<IdNum>'
--- #117 area 4
Inventory..Pharma_GetColorCoding
--- #118 area 4
Select VIP from Patient_Data..tbPatient2 where IDNum = '<IdNum>'
--- #119 area 4
Inventory..sp_Pharma_LogChoice '<choice>', '<ItemID>', '<quantity>', '<stock>', '<gEmployeeCode>'
--- #120 area 4
Update Inventory..tbInvStockcard  set VerifyID = '<VerifierID>' Where Refnum = '<slip>' and ItemID = '<ItemID>'
--- #121 area 4
Select isnull(OutPrice,0) as OutPrice From Build_File..tbcoCompany Where AccountNum = '<AccountNum>'
--- #122 area 4
Inventory.dbo.Pharma_GetChargePrint '<IdNum>','<slip>'
--- #123 area 4
INVENTORY..Pharma_GetPrescription '<IdNum>', '<DocCode>', '0'
--- #124 area 4
Update Station..tbNurseCommunicationFile set Quantity = '<quantity>' where IDNum = '<IdNum>' and ItemID = '<ItemID>' and (RecordStatus = '' or RecordStatus = ' ' or RecordStatus is null)
--- #125 area 4
Select top 1 DbImage from build_file..tbdbimage where IDKey = '<DocCode>' and FieldName = 'Doctor Sign'
--- #126 area 5
Inventory..Drug_ListPendingPrescription '<PatientID>', <isHomeMed>
--- #127 area 5
Select top 1 isnull(referencenum,'') [referencenum] from STATION..tbNurseHomeMeds where IdNum = '<IdNum>'
--- #128 area 5
Update Station..tbNurseHomeMeds  set RecordStatus = 'P' Where IdNum = '<PatientID>' and ItemID = '<ItemID>'
--- #129 area 5
Update Station..tbNurseHomeMeds  set ReferenceNum = '<slip>' Where IdNum = '<PatientID>' and ItemID = '<ItemID>'
--- #130 area 5
INVENTORY..Pharma_GetPrescription '<IdNum>', '<DocCode>', '1'
--- #131 area 5
Inventory..Pharma_CreditMemoCommunication '<option>','<search>','<date>', '<date>'
--- #132 area 5
Select * From Inventory..tbPharmaCommunication Where Creditmemo = '<memo>' and ItemID = '<ItemID>' and isnull(RecordStatus,'') = ''
--- #133 area 5
Update Inventory..tbPharmaCommunication Set RecordStatus = 'C', ProcessDate = getdate(), ProcessBy = '<EmployeeCode>' Where CreditMemo = '<memo>'
--- #134 area 5
Pharma_GetQELTRequest_Header 'PH', '<date>', '<view flag>','<search>'
--- #135 area 5
Pharma_GetQELTRequest_Details '<charge slip>', '<view flag>'
--- #136 area 5
Inventory..Pharma_GetQELTRequest_Process '<charge slip>', '<EmployeeCode>', 'PH'
--- #137 area 5
Inventory.dbo.Pharma_PatientTranscription 'PH',<sort>
--- #138 area 5
Select IsNull(Orders,'') [Orders] from Inventory.dbo.tbInvPrescriptionOrders Where IdNum = '<IdNum>'
--- #139 area 6
Inventory..Drug_DiscontinueInfo '<IdNum>','<ItemID>'
--- #140 area 6
Station..Nurse_UpdateUnitDose '<IdNum>', '<ItemID>', 'R'
--- #141 area 6
Inventory.dbo.Drug_UpdateUnitDose '<IdNum>','<ItemID>','R','<EmployeeCode>'
--- #142 area 7
Select Cast(IsNull(Discount,0) as varchar(5)) + '%' [DiscountRate] from Inventory..tbPharmaDiscounts Where TypeA = 1 Order by Discount
--- #143 area 7
Select Cast(IsNull(Discount,0) as varchar(5)) + '%' [DiscountRate] from Inventory..tbPharmaDiscounts Where TypeB = 1 Order by Discount
--- #144 area 7
Update Inventory..tbInvStockcard  set isDirectTransaction = '0' Where Refnum = '<slip>' and ItemID = '<ItemID>'
--- #145 area 7
Select PatientsMed, VIP from Patient_Data..tbPatient2 Where IdNum = '<IdNum>'
--- #146 area 8
Select isnull(ListCost,0) as ListCost from Inventory..tbInvMaster where ItemID = '<ItemID>'
--- #147 area 8
Inventory..sp_Pharma_Insert_CompanyMeds '<slip>', '<HospNum>', '<PatientID>', '<ItemID>', '<UnitPrice>', '<Quantity>', '<Amount>', '<MarkUp>', '<ListCost>'
--- #148 area 8
Select Cast(IsNull(Discount,0) as varchar(6)) + '%' [DiscountRate] from Inventory..tbPharmaDiscounts Where TypeA = 1 Order by Discount Desc
--- #149 area 8
Select Cast(IsNull(Discount,0) as varchar(6)) + '%' [DiscountRate] from Inventory..tbPharmaDiscounts Where TypeB = 1 Order by Discount Desc
--- #150 area 8
Inventory.dbo.Pharma_CompanySearchEmp '<search text>'
--- #151 area 8
Select AccountNum From Build_file.dbo.tbCoCompany where AccountNum = '<AccountNum>' and Class = '<Class>'
--- #152 area 8
Patient_Data..sp_aopd_Update_tbOutpatient '<HospNum>', '<OPDNum>B','<AccountNum>', Null ,  null, null,  null, null, null,  null, null ,  'C', null,  null, null, null, 0, '<EmployeeCode>', '<DateTime>'
--- #153 area 8
Inventory.dbo.Pharma_CompanyList '<AccountNum>','<kind>'
--- #154 area 8
Update Inventory..tbInvstockcard set DiscountType = '<DiscountType>', discount = '<discount>' where Refnum = '<slip>' and ItemID = '<ItemID>'
--- #155 area 8
Inventory..sp_Pharma_LogChoice '<choice>', '<ItemID>', '<quantity>','<stock>', '<gEmployeeCode>'
--- #156 area 8
Inventory.dbo.Pharma_GetChargePrint_New '<OPDNum>','<slip>'
--- #157 area 8
Select * From Build_File..tbCoBusinessClass Where Code = '<Code>' and isMedicine = 1
--- #158 area 8
Billing..sp_Pars_GetAccountName '<AccountNum>'
--- #159 area 9
Select * from Billing..tbAssessmentNum
--- #160 area 9
Select Distinct Cast(IsNull(cast(Discount as money),0) as varchar(5)) [DiscountRate] from Inventory..tbPharmaDiscounts Where TypeA = 1
--- #161 area 9
select * from build_File..tbcorevenuecode where lgrp = 'D' and cashieractive = 'Y' order by itemname
--- #162 area 9
Inventory..Pharma_LoadDiscount
--- #163 area 9
select * from build_File..tbcorevenuecode where lgrp = 'D' and PHActive = 'Y' order by itemname
--- #164 area 9
Select * from Inventory..tbinvMaster where ItemID = '<Code>' and MedicareType = '3' 
--- #165 area 9
Select top 1 right(Refnum, len(Refnum) -2) + 1 as RefNum from Billing..tbCashAssessment where isnumeric(right(Refnum, len(Refnum) -2)) = 1 order by cast( right(Refnum, len(Refnum) -2) as decimal) Desc
--- #166 area 9
Inventory.dbo.Pharma_GlobalAssess  '<a1>','<a2>','<a3>','<a4>','<a5>','<a6>','<a7>','<a8>', '<a9>', '<a10>', '<a11>', '<a12>', '<a13>', '<a14>', '<a15>', '<a16>', '<a17>', '<a18>', '<a19>', '<a20>', <a21>, <a22>, <a23>, '<a24>','<a25>'
--- #167 area 9
Inventory.dbo.Pharma_GlobalAssess  '<a1>','<a2>','<a3>','<a4>','<a5>','<a6>','<a7>','<a8>', '<a9>', '<a10>', '<a11>', '<a12>', '<a13>', '<a14>', '<a15>', '<a16>', '<a17>', '<a18>', '<a19>', '<a20>', <a21>, <a22>, <a23>
--- #168 area 9
Update Billing..tbCashAssessment Set DiscountType = '<Discount code>', DiscountRate = '<Rate>' Where  refnum  = '<AssessRefNum>' and itemid = '<Code>'
--- #169 area 9
 Select isnull(RoomID,'') as RoomID from patient_data..tbPatient  where idnum = '<IdNum>' and hospnum = '<HospNum>' 
--- #170 area 9
 select  isnull(rate,0) as rate from build_file..tbcoDiscountRates where discountcode = '<code>' and revenueid = 'PH'
--- #171 area 9
Build_File..sp_Bui_GetHMOPatient '<IdNum>'
--- #172 area 9
Inventory..Pharma_GetMarkUp '<ItemID>'
--- #173 area 9
Select RefNum from Billing..tbCashAssessment where RefNum = '<SlipNum>' and RevenueID = 'PH'
--- #174 area 9
Update Billing..tbAssessmentNum set PreNumberAssessment = '<numeric part>'
--- #175 area 9
Select * From Inventory..tbPharmaCardType Where CardTypeID = <code>
--- #176 area 9
Pharma_LoadCardInfo '<card number>', '<card type id>'
--- #177 area 9
sp_Pharma_LoadCardMaster '<card number>'
--- #178 area 9
Inventory..sp_Pharma_SaveCardMaster '<card number>', '<last name>', '<first name>', '<middle name>', '<type id>', '<expiry>'
--- #179 area 9
Select * from Inventory..tbPharmaCardMaster where CardNum = '<card>' and CardTypeID = '<CardTypeID>'
--- #180 area 9
select * from billing..tbassessmentnum
--- #181 area 9
exec inventory..sp_Pharma_SaveSurcharge '<SU number>','<items price>','<percent>','<surcharge amount>','<user code>'
--- #182 area 9
 inventory..sp_Pharma_SearchSurcharge '<state tag>','<search text>'
--- #183 area 9
Update billing..tbcashassessment set recordstatus = 'R' where refnum = '<number>' 
--- #184 area 10
Inventory..Drug_ListTranscription '<IDNum>','<RoomID>','PH'
--- #185 area 10
Select Cast(IsNull(Discount,0) as varchar(3)) + '%' [DiscountRate] from Inventory..tbPharmaDiscounts Where TypeA = 1 Order by Discount
--- #186 area 10
Select Cast(IsNull(Discount,0) as varchar(3)) + '%' [DiscountRate] from Inventory..tbPharmaDiscounts Where TypeB = 1 Order by Discount
--- #187 area 10
Inventory.dbo.Drug_MiniInfo '<item code>','<location code>'
--- #188 area 10
Select CISlip from Inventory.dbo.tbPharmaCashStockCard Where CISlip = '<slip>'
--- #189 area 10
Inventory..Pharma_GetProductToReplace '<OR>'
--- #190 area 10
Select Amount From Billing..tbCashCreditAdvise Where ORNumber = '<OR number>' and AdviseNo = '<advice number>'
--- #191 area 10
Billing..spCash_SaveCMAdvise '<revenue>', '<advice number>', '<OR number>', '<payee>', '<item code>', '<unit price>', '<quantity>', '<amount>', '<user code>'
--- #192 area 10
Inventory..Pharma_LoadORDetails '<ORNum>', 'PH'
--- #193 area 10
select isnull(sum(isnull(quantity,0)),0) as quantity from billing..tbCashCreditAdvise  where ornumber = '<Refnum>'  and itemid = '<Code>' 
--- #194 area 10
 Select * from billing..tbCashCreditAdvise  where isnull(recordstatus,'') = ''  and ornumber = '<Refnum>'  and itemid = '<Code>' 
--- #195 area 10
 Select distinct a.transdate,a.ornumber,a.adviseno,a.itemid,b.itemname,cast(a.UnitPrice as varchar(20)) as UnitPrice,a.quantity,cast(a.amount as varchar(20)) as  Amount,[User] = (c.Lastname + ', ' + c.firstname + ' ' + c.Middlename)  from billing..tbCashCreditAdvise a  left join inventory..tbinvmaster b on a.itemid  = b.itemid  left join password..tbPasswordMaster c on a.userid = c.employeeid  where isnull(a.recordstatus,'') = ''  and a.ornumber = '<ORNumber>'  and a.itemid = '<itemid>' 
--- #196 area 11
select isnull(cast(dcrdate as varchar(30)),'') as dcrdate from patient_data..tboutpatient where idnum = '<number>' 
--- #197 area 11
Update Patient_Data..tbPatient  set LateCharges = 0 Where IDNum = '<admission number>'
--- #198 area 11
Update Inventory..tbInvStockcard  set VerifyID = '<verifier>' Where Refnum = '<Charge Slip>' and ItemID = '<Code>' and CreditMemoNum = '<document number>'
--- #199 area 11
Update Inventory..tbInvStockcard  set Remarks = '<remarks>' where CreditMemoNum = '<document number>'
--- #200 area 11
Update Inventory..tbPharmaCMPrint  set Remarks = '<remarks>' where RefNum = '<document number>'
--- #201 area 11
Update Patient_Data..tbOutPatient  set LateCharges = 0 Where IDNum = '<OPDNumber>'
--- #202 area 11
Select Amount From Inventory..tbinvstockcard Where CreditMemoNum = '<number>'
--- #203 area 11
 select  distinct a.ChargeSlip,a.ItemID,isnull(b.itemname,'') + ' '+ ISNULL(b.itemdesc,'') as Description  ,a.qtyi as Issued,a.qtyr as Returned,c.OnHand,a.Amount  from inventory..tbPharmaCommunication a  left join inventory..tbinvmaster b on a.itemid = b.itemid  left join inventory..tbinvent c on a.itemid = c.itemid  where a.hospnum = '<HospNum>'  and a.idnum = '<IDNum>'  and a.revenueid = 'PC'  and a.creditmemo = '<CMSlip>'  and c.locationid = '20'  order by Description 
--- #204 area 11
 select top 1 isnull(b.lastname,'') + ', ' + isnull(b.firstname,'')  + ' ' + isnull(b.middlename,'') as Nurse,a.Remarks  from inventory..tbPharmaCommunication a  left join password..tbpasswordmaster b on a.userid  = b.employeeid  where creditmemo = '<CMSlip>' and idnum = '<IDNum>' 
--- #205 area 11
 delete  INVENTORY..tbPharmaCommunication  where rtrim(ltrim(CreditMemo)) = '<memo>'  and isnull(isposted,'0') = '0' 
--- #206 area 11
Select top 1  latecharges,dcrdate from patient_Data..tbpatient where idnum = '<IDNum>'
--- #207 area 11
Select top 1 latecharges,dcrdate from  patient_Data..tboutpatient where idnum = '<IDNum>'
--- #208 area 11
select * from inventory..tbinvstockcard where refnum = '<charge slip>' and itemid = '<item>' and summarycode = 'PC' 
--- #209 area 11
select GETDATE() AS Tdate
--- #210 area 11
 update  INVENTORY..tbPharmaCommunication  set CreditMemo = '<memo>',  isPosted = 1,  Recordstatus = 'C',  ProcessDate = getdate(),  ProcessBy = '<user>'  where rtrim(ltrim(ChargeSlip)) = '<charge slip>'  and rtrim(ltrim(CreditMemo)) = '<ward memo>'  and ItemID = '<item>' 
--- #211 area 11
 delete  INVENTORY..tbPharmaCommunication  where rtrim(ltrim(ChargeSlip)) = '<charge slip>'  and rtrim(ltrim(CreditMemo)) = '<ward memo>'  and ItemID = '<item>' 
--- #212 area 11
Update Inventory..tbInvStockcard  set Remarks = '<remarks>' where CreditMemoNum = '<memo>'   
--- #213 area 11
Update Inventory..tbPharmaCMPrint  set Remarks = '<remarks>' where RefNum = '<memo>'  
--- #214 area 11
 delete  INVENTORY..tbPharmaCommunication  where rtrim(ltrim(CreditMemo)) = '<ward memo>'  and isposted = '0' 
--- #215 area 12
Select PharmaSeniorDiscounted from Patient_Data..tbPatient Where IdNum = '<admission number>'
--- #216 area 12
Select isnull(PatientsMed,0) PatientsMed from Patient_Data..tbPatient2 Where IdNum = '<admission number>'
--- #217 area 12
Update Patient_Data..tbPatient Set PharmaSeniorDiscounted = <0 or 1> Where IdNum = '<admission number>'
--- #218 area 12
Update Patient_Data..tbPatient2 Set PatientsMed = <0 or 1> Where IdNum = '<admission number>'
--- #219 area 12
Update Patient_Data..tbMaster Set SeniorCitizenID = '<S.C. ID>', SCBookletNumber = '<booklet number>' Where  HospNum = '<hospital number>'
--- #220 area 12
Inventory..Pharma_GetPharmaPatientsCategory '<admission number>'
--- #221 area 12
Delete Inventory..tbPharmaChargePrint Where Idnum = '<admission number>' and refnum = '<slip number>'
--- #222 area 12
Delete Inventory..tbPharmaCmPrint Where Idnum = '<admission number>' and refnum = '<slip number>'
--- #223 area 12
Inventory.dbo.Pharma_GetCMPrint '<admission number>','<slip number>'
--- #224 area 12
Select PharmaSeniorDiscounted from Patient_Data..tbOutPatient Where IdNum = '<OPD number>'
--- #225 area 12
Update Patient_Data..tbOutPatient Set PharmaSeniorDiscounted = <0 or 1> Where IdNum = '<OPD number>'
--- #226 area 12
select TransDate as [Trans. Date] ,refnum as [Reference #], isnull(c.lastname,'') + ', ' + isnull(c.firstname,'') as [Issued by] ,ISNULL(b.itemname,'') + ' ' + ISNULL(b.ItemDesc,'') as [Drug Name],  a.ItemID as [Drug Code],'Issued' as [Transaction] ,Quantity as [Qty.],Amount as [Amount] ,Discount,'',userid,'PH',  case when left(a.DiscountName,2) = 'CF' then '*' else '' end,  Amount/Quantity,a.Remarks,Quantity  from billing..tbCashAssessment a  left join inventory..tbInvMaster b on a.ItemID = b.ItemID  left join password..tbpasswordmaster c on a.userid = c.employeeid  where ORNumber Is Not Null  and IdNum = '<id>'  and Name = '<name>'  and RevenueID = 'PH'  order by TransDate 
--- #227 area 13
Select A.ItemID as Code, A.ItemName As [Product Name], A.ItemDesc As Description, B.SupplierName As Supplier,Case when A.ItemStatus = 1 then 'Inactive' Else 'Active' End  As Status, A.Packing, C.ItemClassificationName From Inventory..tbInvMaster A Left Outer Join Inventory..tbInvSupplier B ON A.SupplierID = B.SupplierID Left Outer Join Inventory..tbInvClassification C ON A.ItemClassificationID = C.ItemClassificationID  Where ( A.ItemStatus = 0 or A.ItemStatus is Null ) and  A.ItemID = '<text>'  Order by A.ItemName, A.ItemDesc
--- #228 area 13
Select A.ItemID as Code, A.ItemName As [Product Name], A.ItemDesc As Description, B.SupplierName As Supplier,Case when A.ItemStatus = 1 then 'Inactive' Else 'Active' End  As Status, A.Packing, C.ItemClassificationName From Inventory..tbInvMaster A Left Outer Join Inventory..tbInvSupplier B ON A.SupplierID = B.SupplierID Left Outer Join Inventory..tbInvClassification C ON A.ItemClassificationID = C.ItemClassificationID  Where ( A.ItemStatus = 0 or A.ItemStatus is Null ) and  A.ItemName Like '<TEXT>%'  Order by A.ItemName, A.ItemDesc
--- #229 area 13
Select A.ItemID as Code, A.ItemName As [Product Name], A.ItemDesc As Description, B.SupplierName As Supplier, Case when D.ItemStatus = 1 then 'Inactive' Else 'Active' end  As Status, A.Packing,  C.ItemClassificationName From Inventory..tbInvMaster A Left Outer Join Inventory..tbInvent D ON A.ItemID = D.ItemID Left Outer Join Inventory..tbInvSupplier B ON A.SupplierID = B.SupplierID Left Outer join Inventory..tbInvClassification C ON A.ItemClassificationID = C.ItemClassificationID Where D.LocationID = '<LocationCode>' and  ((D.ItemStatus = 0 or D.ItemStatus is Null ) and (isnull(A.ItemStatus,0) = 0)) and  A.ItemID = '<text>'  Order by A.ItemName, A.ItemDesc
--- #230 area 13
Select A.ItemID as Code, A.ItemName As [Product Name], A.ItemDesc As Description, B.SupplierName As Supplier, Case when D.ItemStatus = 1 then 'Inactive' Else 'Active' end  As Status, A.Packing,  C.ItemClassificationName From Inventory..tbInvMaster A Left Outer Join Inventory..tbInvent D ON A.ItemID = D.ItemID Left Outer Join Inventory..tbInvSupplier B ON A.SupplierID = B.SupplierID Left Outer join Inventory..tbInvClassification C ON A.ItemClassificationID = C.ItemClassificationID Where D.LocationID = '<LocationCode>' and  ((D.ItemStatus = 0 or D.ItemStatus is Null ) and (isnull(A.ItemStatus,0) = 0)) and  A.ItemName Like '<TEXT>%'  Order by A.ItemName, A.ItemDesc
--- #231 area 13
Select Location, LocationID From Inventory..tbInvLocation Where ( isWarehouse = 0 or isDispensingArea = 0 ) AND ( Not Status = 'I' or Status is Null ) ORDER BY Location
--- #232 area 13
Select Location, LocationID From Inventory..tbInvLocation Where LocationID = '<gStockCardLocationID>' ORDER BY Location
--- #233 area 13
Select * From Inventory..tbInvLocation Where Location = '<location name>'
--- #234 area 13
select a.ItemID,ProdName = (isnull(b.ItemName,'') + ' ' + isnull(b.itemdesc,'')), isnull(a.OnHand,0) as Onhand,isnull(b.AverageCost,0) as AverageCost,   case when a.Packing is null then isnull(b.Packing,1) else isnull(a.packing,1) end as Packing, isnull(a.LastInventoryCount,0) as LastInventoryCount, isnull(b.ListCost,0) as listcost  from inventory..tbinvent a left join inventory..tbInvMaster b on a.ItemID = b.ItemID  where a.LocationID = '<location id>'and a.itemid = '<item code>' 
--- #235 area 13
Inventory..sp_Inv_StockCardList '<location id>','<item code>','<start>','<end>'
--- #236 area 13
Inventory..sp_Inv_StockCardList_ASC '<location id>','<item code>','<start>','<end>'
--- #237 area 13
Select isnull(ItemClassificationName,'') + space(100) + isnull(itemClassificationid,'') as ItemClassificationName  FROM inventory..tbInvClassification   Where not Status = 'I' and isnull(itemclassificationid,'') <> '' Order by ItemClassificationID
--- #238 area 13
Inventory.dbo.PharmaIncomeSummary_Delete_Ver1
--- #239 area 13
Inventory.dbo.PharmaIncomeSummary_Load_Ver1 '<start>','<end>'
--- #240 area 13
Inventory.dbo.PharmaIncomeSummary_Load_Two_Ver1 '<start>','<end>'
--- #241 area 13
Inventory.dbo.PharmaIncomeSummary_Clear
--- #242 area 13
Inventory.dbo.PharmaIncomeSummary_Load_InAndOut '<start>','<end>'
--- #243 area 13
Inventory.dbo.PharmaIncomeSummary_Load_Cash '<start>','<end>'
--- #244 area 13
Inventory.dbo.PharmaIncomeSummary_Delete
--- #245 area 13
Inventory.dbo.PharmaIncomeSummary_Load '<start>','<end>'
--- #246 area 13
Inventory.dbo.PharmaIncomeSummary_Load_Two '<start>','<end>'
--- #247 area 13
Inventory..Pharma_IncomeSummaryDeleteCash
--- #248 area 13
Inventory..PharmaIncomeSummary_Delete
--- #249 area 13
Inventory..PharmaIncomeSummary_Load '<start>','<end>'
--- #250 area 13
Select * from Inventory..tbShiftDesc
--- #251 area 13
<PDEA SELECT> and b.itemid = '<code>'  order by b.itemname 
--- #252 area 13
<PDEA SELECT> order by b.itemname 
--- #253 area 13
<PDEA SELECT>  and b.itemid = '<text>' order by b.itemname 
--- #254 area 13
<PDEA SELECT> and b.itemname like '%<text>%' order by b.itemname 
--- #255 area 13
 Select (Location + space(100) + locationid) as Location from inventory..tbinvlocation order by location asc 
--- #256 area 13
Select (ItemClassificationName + space(100) + ItemClassificationID) as Classification from inventory..tbinvclassification where status = 'A' and classificationtype = 'D' 
