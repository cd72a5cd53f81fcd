-- The statement texts the system sends, as sent: every value the program
-- splices in is a bound ? parameter; <table> of the switch look-up is
-- tbPharmaSwitch and the dangerous-drug list text is a sample of what
-- Fn_Inv_PDEASQL returns. Blanks before and after a text are part of it.

-- T1
Select Host_ID() [HostID]
-- T2
Select top 1 Getdate() [ServerDate], Bygeneric [Bygeneric], Company [Company],   Address1 [Address], isnull(ClientName,'') as ClientName, isnull(ExDiscCashSupply,0) as ExDiscCashSupply,  isnull(AllowZeroOnHand,0) as AllowZeroOnHand, isnull(AllowPriceChange,0) as AllowPriceChange,  isnull(CompanyMarkup,0) as CompanyMarkup, isnull(isPharmaOptDiscountType, 0) as isPharmaOptDiscountType,  isnull(isValidateCardNumber,0) as isValidateCardNumber, isnull(isMarkUpGroup,0) as isMarkUpGroup,  isnull(isEmpOutPrice,0) as isEmpOutPrice, isnull(PHECartLocID,'20') [PHECartLocID]  From Patient_Data..tbHospitalInfo
-- T3
Select * from Inventory..tbHospitalInfo
-- T4
Select isnull(SeniorCitizen, 0) as SeniorCitizen, isnull(Cash,0) as Cash, isnull(Employee, 0) as Employee, isnull(VAT, 0) as VAT from Inventory..tbPharmaDiscountType
-- T5
Select IsNull(SeniorDiscount,0) [Discount] from PATIENT_DATA..tbHospitalInfo
-- T6
Select IsNull(CashEmployeeDiscount,0) [Discount] from PATIENT_DATA..tbHospitalInfo
-- T7
Select IsNull(CashEmployeeDiscount2,0) [Discount] from PATIENT_DATA..tbHospitalInfo
-- T8
Select isNull(GSISDependent,0) [Dependent], isnull(GSISMember,0) [Member] from Inventory..tbHospitalInfo
-- T9
Inventory..Pharma_GetDispensingLocation
-- T10
Select GetDate() As CurDate
-- T11
Select isnull(KeyValue,0) KeyValue from Inventory..tbPharmaSwitch Where IDKey = ?
-- T12
Inventory.dbo.Pharma_OkeyCharge ?
-- T13
Inventory.dbo.Pharma_OkeyChargeOPD ?
-- T14
Select convert(varchar(10),BillingDate, 101) BillingDate From Patient_Data..tbPatient  Where Idnum = ?
-- T15
Inventory..Pharma_CheckClearance ?
-- T16
Inventory..Pharma_GetOpdAdmissionDate ?
-- T17
select LateCharges from Patient_Data..tbOutPatient where IDNum = ?
-- T18
select LateCharges from Patient_Data..tbPatient where IDNum = ? and DcrDate is not null
-- T19
Select Class from Build_File..tbCoCompany Where AccountNum = ?
-- T20
Select convert(varchar(10),DCRDate, 101) as DcrDate From Patient_Data..tbPatient  Where Idnum = ?
-- T21
 Inventory.dbo.Pharma_AppendCharge ? ,?,  ?, ?,  ?, ?, ?,  ?, ?, ?,  ?, ? , ?, ?
-- T22
Select IdNum from INVENTORY..tbInvStockCard Where RefNum = ?
-- T23
Inventory..sp_Pharma_Validate_Chargeslip ?
-- T24
Select IdNum from INVENTORY..tbInvStockCard Where CreditMemoNum = ?
-- T25
Select top 1 Idnum from Inventory..tbInvstockcard where refnum = ?
-- T26
Select IsNull(ChargeSlip,1) as ChargeSlip From Inventory..tbChargeSlipTerminal where UserID = ?
-- T27
Inventory..UpdateChargeSlip_PerUser ?
-- T28
Inventory.dbo.Drug_AddStockCard ?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'OP',?,?,?,?,?,?,?,?,?,?,?,?,?,?,?
-- T29
Inventory.dbo.Pharma_IssuedDate ?,?
-- T30
Inventory..Pharma_CancelNursingRequest ?, ?, ?, ?
-- T31
Inventory..Pharma_CancelNursingRequest ?, ?, ?, ?, ?
-- T32
select isnull(b.class,'') as class from patient_data..tboutpatient a  left join build_file..tbcoCompany b on a.accountnum = b.accountnum where idnum = ? 
-- T33
 select inventory.dbo.Fn_Inv_PDEASQL('(''20'')') as PDEA 
-- T34
Select * from inventory..tbinvmaster where itemid = ? and isPharmaDiscount = '1' 
-- T35
Select isnull(MDRPDrugPrice,0) as MDRPDrugPrice  from inventory..tbinvmaster where itemid = ? 
-- T36
Build_File..sp_Build_GetExecutivePackage ?
-- T37
Inventory..Pharma_SearchAccount ?
-- T38
Inventory..Pharma_GetStation ?, ?
-- T39
Select IsSeniorDiscounted From Inventory..tbInvMaster where ItemId = ?
-- T40
Inventory..Pharma_GetActualAmount ?, ?
-- T41
Inventory..Pharma_GetGSISAmount ?, ?, 1
-- T42
Select isnull(CreditLimit,0) as CreditLimit from Build_File..tbCoCompany where AccountNum = ?
-- T43
Inventory..Pharma_GetChargesAccount ?
-- T44
Select ItemID from Inventory..tbInvMaster Where Barcode = ?
-- T45
Select ItemID from Inventory..tbInvMaster Where genericid = ?
-- T46
 Select isnull(FixedPrice,0) as FixedPrice from Inventory..tbInvent where ItemID = ?
-- T47
Select isnull(FixedCharge,0) as FixedCharge from Inventory..tbInvent where ItemID = ?
-- T48
Inventory..Pharma_GetDiscountInfo ?, ?, ?
-- T49
Select isnull(FixedEmp,0) as FixedEmp from Inventory..tbinvmaster where ItemID = ?  
-- T50
Inventory..sp_Pharma_CountPurchasedItem ?,?, ?
-- T51
Select isnull(isMDRP,0) as MDRP from Inventory..tbInvMaster where ItemID = ?
-- T52
Inventory..Pharma_GetCompany ?
-- T53
Inventory..Pharma_GetAntiBioticClass ?
-- T54
Inventory..PharmaCSR_GetPelmoraPrice ?, ?
-- T55
Build_File..sp_Bui_GetPelmoraPatient ?
-- T56
Inventory..PharmaCSR_GetHMOPrice ?, ?
-- T57
Select b.* from inventory..tbinvmaster a  inner join inventory..tbinvclassification b on a.itemclassificationid = b.itemclassificationid  where a.itemid = ?  and b.itemclassificationname like '%Dangerous Drug%'
-- T58
 Select * from build_file..tbcodoctor  where doctorid = ?  and isnull(s2number,'') <> ''  and s2expiry > getdate() 
-- T59
Select EmployeeId, Password from password..tbpasswordmain where departmentid in ('15','00') and Right_Code1 = 'A' and Right_Code2 = 'S' and Employeeid = ? and Password = ?
-- T60
Select DISTINCT CardTypeName as CardTypeName,CardTypeID As Code From Inventory..tbPharmaCardType  Where CardTypeID = ? and Status = 'A' ORDER by CardTypeName
-- T61
Select DISTINCT CardTypeName as CardTypeName,CardTypeID As Code From Inventory..tbPharmaCardType  Where CardTypeName Like ? and Status = 'A' ORDER by CardTypeName
-- T62
Select DISTINCT isnull(LastName, '') + ', ' + isnull(FirstName,'') + ' ' + isnull(MiddleName,'') as [CardHolder Name] , CardNum as Code, isnull(CardTypeID,'') as CardTypeID  From Inventory..tbPharmaCardMaster  Where CardNum = ? Order by isnull(LastName, '') + ', ' + isnull(FirstName,'') + ' ' + isnull(MiddleName,'')
-- T63
Select DISTINCT isnull(LastName, '') + ', ' + isnull(FirstName,'') + ' ' + isnull(MiddleName,'') as [CardHolder Name] , CardNum as Code, isnull(CardTypeID,'') as CardTypeID  From Inventory..tbPharmaCardMaster  Where LastName Like ? Order by isnull(LastName, '') + ', ' + isnull(FirstName,'') + ' ' + isnull(MiddleName,'')
-- T64
Select Description, Code from Build_File..tbcoBusinessClass Where Code = ? Order by Description
-- T65
Select Description, Code from Build_File..tbcoBusinessClass Where isMedicine = 1 and Description Like ? Order by Description
-- T66
Inventory.dbo.Pharma_MasterPatientInfo ?
-- T67
Select Idnum, BillingDate from PATIENT_DATA..tbpatient where idnum = ?
-- T68
Inventory..Pharma_CashAssessmentInfo ?, ?, ?
-- T69
Inventory..Pharma_SearchCashTransbyName ?, 'PH'
-- T70
Inventory.dbo.Pharma_GetGeneric ?
-- T71
Select isnull(PHCSRIdleTime,59) [PHCSRIdleTime] from Patient_Data..tbHospitalInfo
-- T72
Inventory..Pharma_PatientListPending_ER ?,?,?,?,?
-- T73
Inventory..Pharma_PatientTranscription ?,?
-- T74
inventory..sp_Pharma_LoadPostReturns 'PC', ?
-- T75
Inventory.dbo.Pharma_PaidAssessmentList ?, ? 
-- T76
Inventory.dbo.Pharma_AssessmentList_WithSearch ?, ?
-- T77
Inventory.dbo.Pharma_AssessmentList ?
-- T78
Inventory.dbo.Pharma_PrescriptionList ? , ? 
-- T79
Select top 1 Getdate() [ServerDate], Company [Company], Address1 [Address] From Patient_Data..tbHospitalInfo
-- T80
Inventory.dbo.Pharma_PaidAssessmentItems  ?
-- T81
Update Billing.dbo.tbCashCommunication Set RecordStatus = 'Y'  Where Refnum = ?
-- T82
Select isnull(CashIDnum,'CASH') [CashIDnum] From Inventory..tbInvStockcard Where Refnum = ?
-- T83
Inventory..Pharma_GetCashReprint ?
-- T84
Inventory..Pharma_CashRevokeAssessment ?
-- T85
Inventory..PharmaCsr_Check_Communication_In ?
-- T86
Inventory..PharmaCsr_Check_Communication_Out ?
-- T87
Inventory..PharmaCsr_Check_Communication_Out_ER ?
-- T88
Inventory..Pharma_CheckQELTRequest 'PH', ?
-- T89
Inventory..PharmaCsr_Check_Communication_In_Count ?
-- T90
Inventory..PharmaCsr_Check_Communication_Out_Count ?
-- T91
Select top 1 itemid From inventory..tbinvent where LocationID = '20'and OnHand <= MinStockLevel and ItemStatus = 0
-- T92
inventory..sp_inv_PharmaExpiringDrugs
-- T93
Inventory..Pharma_ConfirmReturnMeds
-- T94
INVENTORY..Pharma_LoadDischargeNoticeCount 'PH'
-- T95
Inventory..Pharma_LoadDischargeNoticeWarning ?
-- T96
Inventory.dbo.Pharma_GetPassword ?,'15'
-- T97
INVENTORY..Pharma_LoadDischargeNotice 'PH'
-- T98
Inventory..Pharma_LoadDischargeNoticePatient ?, 'PH'
-- T99
Inventory..Pharma_CheckWithPending ?,'PH'
-- T100
Inventory..Pharma_ClearPatientForDischarge ?,'PH',?, ?
-- T101
Select isnull(FirstShift, '') as FirstShift, isnull(SecondShift,'') as SecondShift, isnull(ThirdShift,'') as ThirdShift from inventory..tbshiftdesc
-- T102
Inventory.dbo.Pharma_GetShift
-- T103
Select isnull(ChargeSlip,1) as ChargeSlip from Inventory..tbChargeSlipTerminal where UserID = ?
-- T104
Inventory..Pharma_SaveComputerLocation ?
-- T105
Select * From Inventory..tbPharmaUserSettings Where EmployeeID = ?
-- T106
Inventory..Pharma_SearchEmployee ?
-- T107
Inventory..Pharma_SaveEmployeeSettings ?,?,?,?,?,?,?,?,?,?
-- T108
Update inventory..tbPharmaUserSettings  set canViewIncomeReport = ? where employeeid = ? 
-- T109
Update inventory..tbPharmaUserSettings  set canViewListofCorectedReports = ? where employeeid = ? 
-- T110
Select * from Inventory..tbPharmaDiscountType
-- T111
Inventory..Pharma_InsertDiscountType ?, ?,?, ?
-- T112
Billing..sp_PARS_SearchRefNum ?
-- T113
Select Station + space(100) + StationID as Station From Build_File..tbCoStation Where Status = 'A' Order By Station
-- T114
Inventory..Pharma_IsMedicareItem ?
-- T115
Select PatientsMed from Patient_Data..tbPatient2 Where IdNum = ?
-- T116
Inventory..Pharma_GetRoomClassAndMarkUp ?
-- T117
Inventory..Pharma_GetColorCoding
-- T118
Select VIP from Patient_Data..tbPatient2 where IDNum = ?
-- T119
Inventory..sp_Pharma_LogChoice ?, ?, ?, ?, ?
-- T120
Update Inventory..tbInvStockcard set VerifyID = ? Where StockCardID = (Select max(StockCardID) From Inventory..tbInvStockCard Where RefNum = ? and ItemID = ?)
-- T121
Select isnull(OutPrice,0) as OutPrice From Build_File..tbcoCompany Where AccountNum = ?
-- T122
Inventory.dbo.Pharma_GetChargePrint ?,?
-- T123
INVENTORY..Pharma_GetPrescription ?, ?, '0'
-- T124
Update Station..tbNurseCommunicationFile set Quantity = ? where IDNum = ? and ItemID = ? and (RecordStatus = '' or RecordStatus = ' ' or RecordStatus is null)
-- T125
Select top 1 DbImage from build_file..tbdbimage where IDKey = ? and FieldName = 'Doctor Sign'
-- T126
Inventory..Drug_ListPendingPrescription ?, ?
-- T127
Select top 1 isnull(referencenum,'') [referencenum] from STATION..tbNurseHomeMeds where IdNum = ?
-- T128
Update Station..tbNurseHomeMeds  set RecordStatus = 'P' Where IdNum = ? and ItemID = ?
-- T129
Update Station..tbNurseHomeMeds  set ReferenceNum = ? Where IdNum = ? and ItemID = ?
-- T130
INVENTORY..Pharma_GetPrescription ?, ?, '1'
-- T131
Inventory..Pharma_CreditMemoCommunication ?,?,?, ?
-- T132
Select * From Inventory..tbPharmaCommunication Where Creditmemo = ? and ItemID = ? and isnull(RecordStatus,'') = ''
-- T133
Update Inventory..tbPharmaCommunication Set RecordStatus = 'C', ProcessDate = getdate(), ProcessBy = ? Where CreditMemo = ?
-- T134
Pharma_GetQELTRequest_Header 'PH', ?, ?,?
-- T135
Pharma_GetQELTRequest_Details ?, ?
-- T136
Inventory..Pharma_GetQELTRequest_Process ?, ?, 'PH'
-- T137
Inventory.dbo.Pharma_PatientTranscription 'PH',?
-- T138
Select IsNull(Orders,'') [Orders] from Inventory.dbo.tbInvPrescriptionOrders Where IdNum = ?
-- T139
Inventory..Drug_DiscontinueInfo ?,?
-- T140
Station..Nurse_UpdateUnitDose ?, ?, 'R'
-- T141
Inventory.dbo.Drug_UpdateUnitDose ?,?,'R',?
-- T142
Select Cast(IsNull(Discount,0) as varchar(5)) + '%' [DiscountRate] from Inventory..tbPharmaDiscounts Where TypeA = 1 Order by Discount
-- T143
Select Cast(IsNull(Discount,0) as varchar(5)) + '%' [DiscountRate] from Inventory..tbPharmaDiscounts Where TypeB = 1 Order by Discount
-- T144
Update Inventory..tbInvStockcard set isDirectTransaction = '0' Where StockCardID = (Select max(StockCardID) From Inventory..tbInvStockCard Where RefNum = ? and ItemID = ?)
-- T145
Select PatientsMed, VIP from Patient_Data..tbPatient2 Where IdNum = ?
-- T146
Select isnull(ListCost,0) as ListCost from Inventory..tbInvMaster where ItemID = ?
-- T147
Inventory..sp_Pharma_Insert_CompanyMeds ?, ?, ?, ?, ?, ?, ?, ?, ?
-- T148
Select Cast(IsNull(Discount,0) as varchar(6)) + '%' [DiscountRate] from Inventory..tbPharmaDiscounts Where TypeA = 1 Order by Discount Desc
-- T149
Select Cast(IsNull(Discount,0) as varchar(6)) + '%' [DiscountRate] from Inventory..tbPharmaDiscounts Where TypeB = 1 Order by Discount Desc
-- T150
Inventory.dbo.Pharma_CompanySearchEmp ?
-- T151
Select AccountNum From Build_file.dbo.tbCoCompany where AccountNum = ? and Class = ?
-- T152
Patient_Data..sp_aopd_Update_tbOutpatient ?, ?,?, Null ,  null, null,  null, null, null,  null, null ,  'C', null,  null, null, null, 0, ?, ?
-- T153
Inventory.dbo.Pharma_CompanyList ?,?
-- T154
Update Inventory..tbInvStockcard set DiscountType = ?, discount = ? Where StockCardID = (Select max(StockCardID) From Inventory..tbInvStockCard Where RefNum = ? and ItemID = ?)
-- T155
Inventory..sp_Pharma_LogChoice ?, ?, ?,?, ?
-- T156
Inventory.dbo.Pharma_GetChargePrint_New ?,?
-- T157
Select * From Build_File..tbCoBusinessClass Where Code = ? and isMedicine = 1
-- T158
Billing..sp_Pars_GetAccountName ?
-- T159
Select * from Billing..tbAssessmentNum
-- T160
Select Distinct Cast(IsNull(cast(Discount as money),0) as varchar(5)) [DiscountRate] from Inventory..tbPharmaDiscounts Where TypeA = 1
-- T161
select * from build_File..tbcorevenuecode where lgrp = 'D' and cashieractive = 'Y' order by itemname
-- T162
Inventory..Pharma_LoadDiscount
-- T163
select * from build_File..tbcorevenuecode where lgrp = 'D' and PHActive = 'Y' order by itemname
-- T164
Select * from Inventory..tbinvMaster where ItemID = ? and MedicareType = '3' 
-- T165
Select top 1 right(Refnum, len(Refnum) -2) + 1 as RefNum from Billing..tbCashAssessment where isnumeric(right(Refnum, len(Refnum) -2)) = 1 order by cast( right(Refnum, len(Refnum) -2) as decimal) Desc
-- T166
Inventory.dbo.Pharma_GlobalAssess  ?,?,?,?,?,?,?,?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,?
-- T167
Inventory.dbo.Pharma_GlobalAssess  ?,?,?,?,?,?,?,?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?
-- T168
Update Billing..tbCashAssessment Set DiscountType = ?, DiscountRate = ? Where  refnum  = ? and itemid = ?
-- T169
 Select isnull(RoomID,'') as RoomID from patient_data..tbPatient  where idnum = ? and hospnum = ? 
-- T170
 select  isnull(rate,0) as rate from build_file..tbcoDiscountRates where discountcode = ? and revenueid = 'PH'
-- T171
Build_File..sp_Bui_GetHMOPatient ?
-- T172
Inventory..Pharma_GetMarkUp ?
-- T173
Select RefNum from Billing..tbCashAssessment where RefNum = ? and RevenueID = 'PH'
-- T174
Update Billing..tbAssessmentNum set PreNumberAssessment = ?
-- T175
Select * From Inventory..tbPharmaCardType Where CardTypeID = ?
-- T176
Pharma_LoadCardInfo ?, ?
-- T177
sp_Pharma_LoadCardMaster ?
-- T178
Inventory..sp_Pharma_SaveCardMaster ?, ?, ?, ?, ?, ?
-- T179
Select * from Inventory..tbPharmaCardMaster where CardNum = ? and CardTypeID = ?
-- T180
select * from billing..tbassessmentnum
-- T181
exec inventory..sp_Pharma_SaveSurcharge ?,?,?,?,?
-- T182
 inventory..sp_Pharma_SearchSurcharge ?,?
-- T183
Update billing..tbcashassessment set recordstatus = 'R' where refnum = ? 
-- T184
Inventory..Drug_ListTranscription ?,?,'PH'
-- T185
Select Cast(IsNull(Discount,0) as varchar(3)) + '%' [DiscountRate] from Inventory..tbPharmaDiscounts Where TypeA = 1 Order by Discount
-- T186
Select Cast(IsNull(Discount,0) as varchar(3)) + '%' [DiscountRate] from Inventory..tbPharmaDiscounts Where TypeB = 1 Order by Discount
-- T187
Inventory.dbo.Drug_MiniInfo ?,?
-- T188
Select CISlip from Inventory.dbo.tbPharmaCashStockCard Where CISlip = ?
-- T189
Inventory..Pharma_GetProductToReplace ?
-- T190
Select Amount From Billing..tbCashCreditAdvise Where ORNumber = ? and AdviseNo = ?
-- T191
Billing..spCash_SaveCMAdvise ?, ?, ?, ?, ?, ?, ?, ?, ?
-- T192
Inventory..Pharma_LoadORDetails ?, 'PH'
-- T193
select isnull(sum(isnull(quantity,0)),0) as quantity from billing..tbCashCreditAdvise  where ornumber = ?  and itemid = ? 
-- T194
 Select * from billing..tbCashCreditAdvise  where isnull(recordstatus,'') = ''  and ornumber = ?  and itemid = ? 
-- T195
 Select distinct a.transdate,a.ornumber,a.adviseno,a.itemid,b.itemname,cast(a.UnitPrice as varchar(20)) as UnitPrice,a.quantity,cast(a.amount as varchar(20)) as  Amount,[User] = (c.Lastname + ', ' + c.firstname + ' ' + c.Middlename)  from billing..tbCashCreditAdvise a  left join inventory..tbinvmaster b on a.itemid  = b.itemid  left join password..tbPasswordMaster c on a.userid = c.employeeid  where isnull(a.recordstatus,'') = ''  and a.ornumber = ?  and a.itemid = ? 
-- T196
select isnull(cast(dcrdate as varchar(30)),'') as dcrdate from patient_data..tboutpatient where idnum = ? 
-- T197
Update Patient_Data..tbPatient  set LateCharges = 0 Where IDNum = ?
-- T198
Update Inventory..tbInvStockcard  set VerifyID = ? Where Refnum = ? and ItemID = ? and CreditMemoNum = ?
-- T199
Update Inventory..tbInvStockcard  set Remarks = ? where CreditMemoNum = ?
-- T200
Update Inventory..tbPharmaCMPrint  set Remarks = ? where RefNum = ?
-- T201
Update Patient_Data..tbOutPatient  set LateCharges = 0 Where IDNum = ?
-- T202
Select Amount From Inventory..tbinvstockcard Where CreditMemoNum = ?
-- T203
 select  distinct a.ChargeSlip,a.ItemID,isnull(b.itemname,'') + ' '+ ISNULL(b.itemdesc,'') as Description  ,a.qtyi as Issued,a.qtyr as Returned,c.OnHand,a.Amount  from inventory..tbPharmaCommunication a  left join inventory..tbinvmaster b on a.itemid = b.itemid  left join inventory..tbinvent c on a.itemid = c.itemid  where a.hospnum = ?  and a.idnum = ?  and a.revenueid = 'PC'  and a.creditmemo = ?  and c.locationid = '20'  order by Description 
-- T204
 select top 1 isnull(b.lastname,'') + ', ' + isnull(b.firstname,'')  + ' ' + isnull(b.middlename,'') as Nurse,a.Remarks  from inventory..tbPharmaCommunication a  left join password..tbpasswordmaster b on a.userid  = b.employeeid  where creditmemo = ? and idnum = ? 
-- T205
 delete  INVENTORY..tbPharmaCommunication  where rtrim(ltrim(CreditMemo)) = ?  and isnull(isposted,'0') = '0' 
-- T206
Select top 1  latecharges,dcrdate from patient_Data..tbpatient where idnum = ?
-- T207
Select top 1 latecharges,dcrdate from  patient_Data..tboutpatient where idnum = ?
-- T208
select * from inventory..tbinvstockcard where refnum = ? and itemid = ? and summarycode = 'PC' 
-- T209
select GETDATE() AS Tdate
-- T210
 update  INVENTORY..tbPharmaCommunication  set CreditMemo = ?,  isPosted = 1,  Recordstatus = 'C',  ProcessDate = getdate(),  ProcessBy = ?  where rtrim(ltrim(ChargeSlip)) = ?  and rtrim(ltrim(CreditMemo)) = ?  and ItemID = ? 
-- T211
 delete  INVENTORY..tbPharmaCommunication  where rtrim(ltrim(ChargeSlip)) = ?  and rtrim(ltrim(CreditMemo)) = ?  and ItemID = ? 
-- T212
Update Inventory..tbInvStockcard  set Remarks = ? where CreditMemoNum = ?   
-- T213
Update Inventory..tbPharmaCMPrint  set Remarks = ? where RefNum = ?  
-- T214
 delete  INVENTORY..tbPharmaCommunication  where rtrim(ltrim(CreditMemo)) = ?  and isposted = '0' 
-- T215
Select PharmaSeniorDiscounted from Patient_Data..tbPatient Where IdNum = ?
-- T216
Select isnull(PatientsMed,0) PatientsMed from Patient_Data..tbPatient2 Where IdNum = ?
-- T217
Update Patient_Data..tbPatient Set PharmaSeniorDiscounted = ? Where IdNum = ?
-- T218
Update Patient_Data..tbPatient2 Set PatientsMed = ? Where IdNum = ?
-- T219
Update Patient_Data..tbMaster Set SeniorCitizenID = ?, SCBookletNumber = ? Where  HospNum = ?
-- T220
Inventory..Pharma_GetPharmaPatientsCategory ?
-- T221
Delete Inventory..tbPharmaChargePrint Where Idnum = ? and refnum = ?
-- T222
Delete Inventory..tbPharmaCmPrint Where Idnum = ? and refnum = ?
-- T223
Inventory.dbo.Pharma_GetCMPrint ?,?
-- T224
Select PharmaSeniorDiscounted from Patient_Data..tbOutPatient Where IdNum = ?
-- T225
Update Patient_Data..tbOutPatient Set PharmaSeniorDiscounted = ? Where IdNum = ?
-- T226
select TransDate as [Trans. Date] ,refnum as [Reference #], isnull(c.lastname,'') + ', ' + isnull(c.firstname,'') as [Issued by] ,ISNULL(b.itemname,'') + ' ' + ISNULL(b.ItemDesc,'') as [Drug Name],  a.ItemID as [Drug Code],'Issued' as [Transaction] ,Quantity as [Qty.],Amount as [Amount] ,Discount,'',userid,'PH',  case when left(a.DiscountName,2) = 'CF' then '*' else '' end,  Amount/Quantity,a.Remarks,Quantity  from billing..tbCashAssessment a  left join inventory..tbInvMaster b on a.ItemID = b.ItemID  left join password..tbpasswordmaster c on a.userid = c.employeeid  where ORNumber Is Not Null  and IdNum = ?  and Name = ?  and RevenueID = 'PH'  order by TransDate 
-- T227
Select A.ItemID as Code, A.ItemName As [Product Name], A.ItemDesc As Description, B.SupplierName As Supplier,Case when A.ItemStatus = 1 then 'Inactive' Else 'Active' End  As Status, A.Packing, C.ItemClassificationName From Inventory..tbInvMaster A Left Outer Join Inventory..tbInvSupplier B ON A.SupplierID = B.SupplierID Left Outer Join Inventory..tbInvClassification C ON A.ItemClassificationID = C.ItemClassificationID  Where ( A.ItemStatus = 0 or A.ItemStatus is Null ) and  A.ItemID = ?  Order by A.ItemName, A.ItemDesc
-- T228
Select A.ItemID as Code, A.ItemName As [Product Name], A.ItemDesc As Description, B.SupplierName As Supplier,Case when A.ItemStatus = 1 then 'Inactive' Else 'Active' End  As Status, A.Packing, C.ItemClassificationName From Inventory..tbInvMaster A Left Outer Join Inventory..tbInvSupplier B ON A.SupplierID = B.SupplierID Left Outer Join Inventory..tbInvClassification C ON A.ItemClassificationID = C.ItemClassificationID  Where ( A.ItemStatus = 0 or A.ItemStatus is Null ) and  A.ItemName Like ?  Order by A.ItemName, A.ItemDesc
-- T229
Select A.ItemID as Code, A.ItemName As [Product Name], A.ItemDesc As Description, B.SupplierName As Supplier, Case when D.ItemStatus = 1 then 'Inactive' Else 'Active' end  As Status, A.Packing,  C.ItemClassificationName From Inventory..tbInvMaster A Left Outer Join Inventory..tbInvent D ON A.ItemID = D.ItemID Left Outer Join Inventory..tbInvSupplier B ON A.SupplierID = B.SupplierID Left Outer join Inventory..tbInvClassification C ON A.ItemClassificationID = C.ItemClassificationID Where D.LocationID = ? and  ((D.ItemStatus = 0 or D.ItemStatus is Null ) and (isnull(A.ItemStatus,0) = 0)) and  A.ItemID = ?  Order by A.ItemName, A.ItemDesc
-- T230
Select A.ItemID as Code, A.ItemName As [Product Name], A.ItemDesc As Description, B.SupplierName As Supplier, Case when D.ItemStatus = 1 then 'Inactive' Else 'Active' end  As Status, A.Packing,  C.ItemClassificationName From Inventory..tbInvMaster A Left Outer Join Inventory..tbInvent D ON A.ItemID = D.ItemID Left Outer Join Inventory..tbInvSupplier B ON A.SupplierID = B.SupplierID Left Outer join Inventory..tbInvClassification C ON A.ItemClassificationID = C.ItemClassificationID Where D.LocationID = ? and  ((D.ItemStatus = 0 or D.ItemStatus is Null ) and (isnull(A.ItemStatus,0) = 0)) and  A.ItemName Like ?  Order by A.ItemName, A.ItemDesc
-- T231
Select Location, LocationID From Inventory..tbInvLocation Where ( isWarehouse = 0 or isDispensingArea = 0 ) AND ( Not Status = 'I' or Status is Null ) ORDER BY Location
-- T232
Select Location, LocationID From Inventory..tbInvLocation Where LocationID = ? ORDER BY Location
-- T233
Select * From Inventory..tbInvLocation Where Location = ?
-- T234
select a.ItemID,ProdName = (isnull(b.ItemName,'') + ' ' + isnull(b.itemdesc,'')), isnull(a.OnHand,0) as Onhand,isnull(b.AverageCost,0) as AverageCost,   case when a.Packing is null then isnull(b.Packing,1) else isnull(a.packing,1) end as Packing, isnull(a.LastInventoryCount,0) as LastInventoryCount, isnull(b.ListCost,0) as listcost  from inventory..tbinvent a left join inventory..tbInvMaster b on a.ItemID = b.ItemID  where a.LocationID = ?and a.itemid = ? 
-- T235
Inventory..sp_Inv_StockCardList ?,?,?,?
-- T236
Inventory..sp_Inv_StockCardList_ASC ?,?,?,?
-- T237
Select isnull(ItemClassificationName,'') + space(100) + isnull(itemClassificationid,'') as ItemClassificationName  FROM inventory..tbInvClassification   Where not Status = 'I' and isnull(itemclassificationid,'') <> '' Order by ItemClassificationID
-- T238
Inventory.dbo.PharmaIncomeSummary_Delete_Ver1
-- T239
Inventory.dbo.PharmaIncomeSummary_Load_Ver1 ?,?
-- T240
Inventory.dbo.PharmaIncomeSummary_Load_Two_Ver1 ?,?
-- T241
Inventory.dbo.PharmaIncomeSummary_Clear
-- T242
Inventory.dbo.PharmaIncomeSummary_Load_InAndOut ?,?
-- T243
Inventory.dbo.PharmaIncomeSummary_Load_Cash ?,?
-- T244
Inventory.dbo.PharmaIncomeSummary_Delete
-- T245
Inventory.dbo.PharmaIncomeSummary_Load ?,?
-- T246
Inventory.dbo.PharmaIncomeSummary_Load_Two ?,?
-- T247
Inventory..Pharma_IncomeSummaryDeleteCash
-- T248
Inventory..PharmaIncomeSummary_Delete
-- T249
Inventory..PharmaIncomeSummary_Load ?,?
-- T250
Select * from Inventory..tbShiftDesc
-- T251
Select distinct b.itemid, b.ItemName, b.ItemDesc from Inventory..tbInvMaster b inner join Inventory..tbInvClassification c on b.ItemClassificationID = c.ItemClassificationID where c.ItemClassificationName like '%Dangerous Drug%' and b.itemid = ?  order by b.itemname 
-- T252
Select distinct b.itemid, b.ItemName, b.ItemDesc from Inventory..tbInvMaster b inner join Inventory..tbInvClassification c on b.ItemClassificationID = c.ItemClassificationID where c.ItemClassificationName like '%Dangerous Drug%' order by b.itemname 
-- T253
Select distinct b.itemid, b.ItemName, b.ItemDesc from Inventory..tbInvMaster b inner join Inventory..tbInvClassification c on b.ItemClassificationID = c.ItemClassificationID where c.ItemClassificationName like '%Dangerous Drug%'  and b.itemid = ? order by b.itemname 
-- T254
Select distinct b.itemid, b.ItemName, b.ItemDesc from Inventory..tbInvMaster b inner join Inventory..tbInvClassification c on b.ItemClassificationID = c.ItemClassificationID where c.ItemClassificationName like '%Dangerous Drug%' and b.itemname like ? order by b.itemname 
-- T255
 Select (Location + space(100) + locationid) as Location from inventory..tbinvlocation order by location asc 
-- T256
Select (ItemClassificationName + space(100) + ItemClassificationID) as Classification from inventory..tbinvclassification where status = 'A' and classificationtype = 'D' 
